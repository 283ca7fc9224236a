/*
 * Times the whole game rather than one supply: launching it with a large English pack, and
 * changing its language while it runs. Both benchmarks drive a Session, which sets up its own
 * asset folder, services, controllers and engine. The launch makes a new Session for each sample,
 * while the switch keeps one game alive across its samples and so has to be ended explicitly.
 * Samples collects the seconds, and Summarise prints the medians without judging them against a
 * budget.
 */
#include "bench/LanguageBench.h"

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/LocalServices.h"
#include "bench/BenchFolder.h"
#include "bench/PuzzlePack.h"
#include "bench/Samples.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "puzzles/PuzzleManager.h"
#include "scene/MainScene.h"
#include "services/ControllerSession.h"
#include "session/GameController.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kSceneBuild = "Launch/SceneBuild";
constexpr const char* kFirstFrame = "Launch/FirstFrame";
constexpr const char* kPackFrame = "Launch/PackFrame";
constexpr const char* kOtherFrames = "Launch/LaterFrames";
constexpr const char* kSwitch = "LanguageSwitch";
constexpr const char* kSwitchFrame = "LanguageSwitch/NextFrame";
constexpr int kLaunchSamples = 5;
constexpr int kSwitchSamples = 20;
constexpr int kLaunchFrames = 8;
constexpr float kFrame = 1.0f / 60.0f;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// The game as the app starts it, over a copy of the shipped assets whose English pack holds the
// made-up puzzles of MakePack, in a fresh folder (made before any timing).
struct LanguageBench::Session {
    // Members are destroyed in reverse order, so the folder, declared first, is removed only after
    // the services that keep their data in it are gone.
    BenchFolder folder;
    std::unique_ptr<platform::LocalServices> local;
    std::unique_ptr<ZYR::ControllerSession> controllers;
    std::unique_ptr<platform::Engine> engine;

    Session() {
        // The copy has to come first: Write then replaces the English pack in it, while the other
        // languages keep their shipped files.
        fs::copy(HANGMAN_ASSETS_DIR, folder.Path() / "assets", fs::copy_options::recursive);
        folder.Write("assets/Puzzles/en/puzzles.json",
                     PuzzleFileText(MakePack(LanguageBench::kEnglishPuzzles)));
        local = std::make_unique<platform::LocalServices>(folder.Path() / "data",
                                                          folder.Path() / "assets");
        // The preferences are stored before the controllers and the engine are made, so both find
        // them from the start. The language begins as en, which the switch benchmark counts on for
        // its first change.
        platform::PreferenceStore& store = local->Preferences();
        store.SetString("CurrentLanguageCode", "en");
        store.SetBool("initYodo", true);
        store.SetBool("ads_age_asked", true);
        store.SetString("ZYR_AppConsent",
                        R"({"advertisingConsent":1,"notificationConsent":1,"analyticsConsent":1})");
        ZYR::ControllerSession::Parts parts;
        // The parts take pointers into local, which must therefore outlive the controllers.
        parts.options = &store;
        parts.profile = &local->Data();
        controllers = std::make_unique<ZYR::ControllerSession>(std::move(parts));
        engine = std::make_unique<platform::Engine>(local->Services());
        controllers->AttachFrameClock(engine->Clock());
        engine->RegisterScene("Main", scene::BuildMainScene);
    }
    ~Session() {
        // The engine goes first, so the scene is torn down while the controllers still exist.
        engine.reset();
        controllers.reset();
    }

    // Gives null as long as there is no GameController, so callers can ask before the game has
    // started.
    static const WordPuzzles::PuzzleManager* General() {
        GameController* game = GameController::Instance();
        return game ? game->GeneralPuzzleManager() : nullptr;
    }
};

namespace {

// One launch per sample: the scene's build, then frame after frame, noting the one in which the
// general supply loads its pack.
void RegisterLaunch() {
    using Session = LanguageBench::Session;
    benchmark::RegisterBenchmark(
        "Launch",
        [](benchmark::State& state) {
            for (auto _ : state) {
                // This benchmark uses the library's own clock, so it is paused while the Session
                // copies the assets and writes the pack, and again below while the Session is
                // destroyed.
                state.PauseTiming();
                auto session = std::make_unique<Session>();
                state.ResumeTiming();
                auto start = Clock::now();
                session->engine->LoadScene("Main");
                Samples::Add(kSceneBuild, Seconds(start));
                // Stays -1 if no frame is seen to load the pack, which is reported as an error
                // after the loop.
                int packFrame = -1;
                double later = 0;
                for (int frame = 1; frame <= kLaunchFrames; ++frame) {
                    // The supply is looked up again on both sides of the tick, because the
                    // controller and its supply may first appear during that frame.
                    const auto* general = Session::General();
                    const bool before = general && general->bHasinit;
                    start = Clock::now();
                    session->engine->Tick(kFrame);
                    const double seconds = Seconds(start);
                    general = Session::General();
                    // Only the frame in which the supply turns from not initialised to initialised
                    // counts, and only if it then holds the full made-up pack. A supply that comes
                    // up with another number of puzzles is not taken for it.
                    const bool loadedNow =
                        !before && general && general->bHasinit &&
                        general->AllPuzzles().size() == LanguageBench::kEnglishPuzzles;
                    if (frame == 1) Samples::Add(kFirstFrame, seconds);
                    if (loadedNow) {
                        packFrame = frame;
                        Samples::Add(kPackFrame, seconds);
                    } else if (frame > 1) {
                        // Keeps the slowest frame other than the first and the one that loads the
                        // pack. If the eight frames take 40, 5, 90, 6, 4, 4, 4 and 4 ms and the
                        // pack loads in the third, this ends at 6.
                        later = std::max(later, seconds);
                    }
                }
                Samples::Add(kOtherFrames, later);
                state.counters["pack_frame"] = packFrame;
                // The frame number goes through Samples like a time, so that Summarise can print
                // its median.
                Samples::Add("Launch/PackFrameNumber", packFrame);
                state.PauseTiming();
                session.reset();
                state.ResumeTiming();
                if (packFrame < 0) {
                    state.SkipWithError("the general supply did not load the English pack");
                    break;
                }
            }
        })
        ->Iterations(1)
        ->Repetitions(kLaunchSamples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// One game, the language changed back and forth: the change itself (both supplies, every label,
// the next round prepared), then the frame after it.
void RegisterSwitch(LanguageBench::Session* session) {
    using Session = LanguageBench::Session;
    // The lambda lives through all the repetitions, so toSpanish carries over and the samples go
    // es, en, es and so on. Starting with es makes the first one a real change from the stored en.
    benchmark::RegisterBenchmark(
        kSwitch,
        [session, toSpanish = true](benchmark::State& state) mutable {
            // Only a repetition that finds no game starts one, and runs it on so that the launch
            // is behind it. Manual timing keeps this out of the figures.
            if (!GameController::Instance()) {
                session->engine->LoadScene("Main");
                session->engine->RunFor(3.0);
            }
            for (auto _ : state) {
                GameController* game = GameController::Instance();
                if (!game) {
                    state.SkipWithError("the game did not start");
                    break;
                }
                const std::string code = toSpanish ? "es" : "en";
                toSpanish = !toSpanish;
                // The change and the frame after it are timed apart, since work put off to the
                // next frame would not show in the first figure. Only the change is reported as
                // the iteration's time.
                auto start = Clock::now();
                game->SetLanguage(code);
                const double seconds = Seconds(start);
                start = Clock::now();
                session->engine->Tick(kFrame);
                Samples::Add(kSwitchFrame, Seconds(start));
                state.SetIterationTime(seconds);
                Samples::Add(kSwitch, seconds);
                const auto* general = Session::General();
                // Checks that the general supply really took the new language, as a change that
                // did nothing would look very fast.
                if (!general || general->LangCode() != code) {
                    state.SkipWithError("the general supply did not follow the language");
                    break;
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSwitchSamples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

std::string Ms(std::optional<double> seconds) {
    return Samples::Ms(seconds, 2);
}

}  // namespace

// The constructor and destructor are defined here, where Session is a complete type, which
// deleting it through a unique_ptr requires.
LanguageBench::LanguageBench() = default;
LanguageBench::~LanguageBench() {
    End();
}

// Shuts down the game kept for the switch benchmark. That benchmark holds a bare pointer to it, so
// this must come after the run; a second call does nothing.
void LanguageBench::End() {
    _switchGame.reset();
}

// Setting up the Session here copies the assets and writes the pack before any timing, but the
// scene is loaded only when the switch benchmark first runs.
void LanguageBench::Register() {
    RegisterLaunch();
    _switchGame = std::make_unique<Session>();
    RegisterSwitch(_switchGame.get());
}

void LanguageBench::Summarise(std::ostream& out) const {
    auto figure = [](const char* name) { return Samples::Median(name); };
    out << "launch with " << kEnglishPuzzles << " English puzzles (medians of " << kLaunchSamples
        << "): scene build " << Ms(figure(kSceneBuild)) << ", first frame (main view) "
        << Ms(figure(kFirstFrame)) << "\n";
    const auto packFrame = figure("Launch/PackFrameNumber");
    out << "  the pack loads in frame ";
    // The median is missing when the launch was filtered out, so the number is printed only if
    // there is one.
    if (packFrame) {
        out << static_cast<int>(*packFrame);
    } else {
        out << "(not run)";
    }
    out << ", which takes " << Ms(figure(kPackFrame)) << "; slowest later frame "
        << Ms(figure(kOtherFrames)) << "\n";
    out << "language switch en <-> es (medians of " << kSwitchSamples
        << "): " << Ms(figure(kSwitch)) << ", the frame after it " << Ms(figure(kSwitchFrame))
        << "\n";
}

}  // namespace bench
