// The recycling list's frame cost: one engine tick and the draw pass into the null renderer, at
// rest and while the wheel scrolls it, for lists of 1,000 and 100,000 rows. A list makes only the
// rows in view, so the long list must cost about what the short one does: the summary prints
// the ratio 100,000 / 1,000 and exits 1 when it passes 1.5.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ErrorWatchingReporter.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"

namespace {

constexpr double kBudget = 1.5;

// The category list as the screen lays it out: rows of 150 with a background, a title, a
// position, a progress label and a button.
struct ListScreen {
    platform::Engine engine;
    platform::NullRenderer renderer;
    platform::RecyclingListView* list = nullptr;

    explicit ListScreen(int rows) {
        auto& root = engine.CreateScene("Main").Root();
        root.CreateChild("Camera").AddComponent<platform::Camera>();
        auto& o = root.CreateChild("Categories");
        o.SetActive(false);
        o.transform().size = {500, 800};
        list = &o.AddComponent<platform::RecyclingListView>();
        list->rowHeight = 150;
        list->rowCount = [rows] { return rows; };
        list->rowPrefab = [](platform::SceneObject& row) {
            row.AddComponent<platform::Image>(platform::Color::Hex(0xf4efe6));
            for (const char* name : {"Title", "Index", "Progress"}) {
                auto& l = row.CreateChild(name);
                l.transform().size = {300, 40};
                l.AddComponent<platform::Label>();
            }
            auto& b = row.CreateChild("Button");
            b.transform().size = {500, 150};
            b.AddComponent<platform::Button>();
        };
        list->fillRow = [](platform::SceneObject& row, int index) {
            row.Find("Title")->GetComponent<platform::Label>()->SetText("Category " +
                                                                        std::to_string(index));
            row.Find("Index")->GetComponent<platform::Label>()->SetText("N\u00BA" +
                                                                        std::to_string(index + 1));
            row.Find("Progress")->GetComponent<platform::Label>()->SetText("(3/12)");
        };
        o.SetActive(true);
        // Half way down, where a long list differs most from a short one.
        list->ScrollTo(rows / 2);
    }
};

void ListFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool scrolling = state.range(1) != 0;
    ListScreen screen(rows);
    float notches = -1;
    for (auto _ : state) {
        if (scrolling) {
            // Back and forth, so the short list never rests against its end.
            if (screen.list->ScrollOffset() <= 0) notches = -1;
            if (screen.list->ScrollOffset() >= screen.list->MaxScroll()) notches = 1;
            screen.list->Wheel(notches);
        }
        screen.engine.Tick(1.0f / 60);
        benchmark::DoNotOptimize(screen.renderer.Render(screen.engine));
    }
    state.SetLabel(scrolling ? "scrolling" : "at rest");
}

// Mean real time per frame by benchmark name, filled from the reports.
class Collector : public bench::ErrorWatchingReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                // Repetitions of one benchmark share a name but for the "/repeats:N" part.
                std::string name = run.benchmark_name();
                name = name.substr(0, name.find("/repeats:"));
                auto& [sum, n] = _times[name];
                sum += run.GetAdjustedRealTime();
                ++n;
            }
        }
        ErrorWatchingReporter::ReportRuns(reports);
    }
    double Mean(const std::string& name) const {
        auto it = _times.find(name);
        return it == _times.end() || it->second.second == 0 ? 0
                                                            : it->second.first / it->second.second;
    }

private:
    std::map<std::string, std::pair<double, int>> _times;
};

}  // namespace

int main(int argc, char** argv) {
    BENCHMARK(ListFrame)
        ->ArgsProduct({{1000, 100000}, {0, 1}})
        ->ArgNames({"rows", "scrolling"})
        ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n---- list view summary ----\n");
    bool within = true;
    for (int scrolling : {0, 1}) {
        const std::string tail = "/scrolling:" + std::to_string(scrolling);
        const double shortList = reporter.Mean("ListFrame/rows:1000" + tail);
        const double longList = reporter.Mean("ListFrame/rows:100000" + tail);
        if (shortList <= 0 || longList <= 0) continue;  // filtered out
        const double ratio = longList / shortList;
        within = within && ratio <= kBudget;
        std::printf(
            "frame %s: 1,000 rows %.2f us, 100,000 rows %.2f us, ratio %.2fx (budget %.1fx)%s\n",
            scrolling ? "while scrolling" : "at rest", shortList / 1000, longList / 1000, ratio,
            kBudget, ratio <= kBudget ? "" : "  OVER BUDGET");
    }
    if (reporter.AnyFailed()) std::printf("a benchmark stopped with an error (see above)\n");
    std::printf("---------------------------\n");
    benchmark::Shutdown();
    return within && !reporter.AnyFailed() ? 0 : 1;
}
