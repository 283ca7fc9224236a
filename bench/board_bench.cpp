// The online board on the client: reading and sorting boards of 10,000 and 100,000 records with
// the brace-cutting reader against a real JSON parse, downloading such a board from a server on
// loopback, and the two ways of fetching it (the whole board, or the top rows and the player's
// own record). The summary prints each figure as a ratio to its reference from the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "bench/ErrorWatchingReporter.h"
#include "online/AnswerRecords.h"
#include "online/DatabaseManager.h"
#include "online/LeaderboardController.h"
#include "online/TopScore.h"
#include "platform/core/Log.h"
#include "platform/net/CurlHttpClient.h"

namespace {

// Taken from the controller, this sets both the rows in the top answer and the limitToLast of the
// query, so the two agree.
constexpr int kTop = LeaderboardController::kTopRows;

// Zero padding keeps the length the same: 42 gives k2Qx00000042 and then the fixed 16 characters,
// 4 + 8 + 16 = 28, which with the terminator fits the 32 bytes. Letters and digits only, so the id
// matches the \w+ in the server's route.
std::string Id(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "k2Qx%08dZpL7vWm3nRtY0aB1", i);  // 28 characters, as the service's
    return id;
}

// A board as the database answers it: records keyed by user id, scores spread wide.
struct BoardText {
    std::string whole, top, own;
};

// Makes the three answers for a size once and keeps them. Adding to a std::map leaves references
// to its other entries valid, so benchmarks and servers may hold the result while further sizes
// are made. The fixed seed repeats the same scores on each run. Needs at least kTop records, as
// the partial sort reaches that far.
const BoardText& Board(int records) {
    static std::map<int, BoardText> made;
    auto it = made.find(records);
    if (it != made.end()) return it->second;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> score(0, 5'000'000);
    std::vector<TopScore> all;
    for (int i = 0; i < records; ++i) {
        TopScore t;
        t.userID = Id(i);
        t.userName = "Player " + std::to_string(i);
        t.userCountry = i % 3 ? "English" : "Spanish";
        t.userPlatform = i % 2 ? "Linux" : "Android";
        t.score = score(random);
        t.date = "12/24/26, 1:58:40 PM";
        all.push_back(t);
    }
    // The ordered object keeps insertion order, so the whole board comes out in id order with its
    // scores mixed, which leaves the reader real sorting to do.
    const auto text = [](const std::vector<TopScore>& list) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& t : list)
            j[t.userID] = t;
        return j.dump();
    };
    BoardText b;
    b.whole = text(all);
    // The record from the middle of the list, number 5,000 of 10,000. It and the whole text are
    // taken before the partial sort below reorders the list.
    nlohmann::ordered_json own = all[static_cast<size_t>(records / 2)];
    b.own = own.dump();
    // Only the first kTop places are put in order, highest score first; the rest are left in no
    // set order and cut off by the resize.
    std::partial_sort(all.begin(), all.begin() + kTop, all.end(),
                      [](const TopScore& a, const TopScore& c) { return a.score > c.score; });
    all.resize(kTop);
    b.top = text(all);
    return made.emplace(records, std::move(b)).first->second;
}

// Highest score first; equal scores keep the order in which they were read.
void SortBoard(std::vector<TopScore>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const TopScore& a, const TopScore& b) { return a.score > b.score; });
}

// Takes the same "date" argument and gives the same record type as the JSON reader, so BoardRead
// can swap one for the other and sort either result.
std::vector<TopScore> ReadByHand(const std::string& text) {
    std::vector<TopScore> list;
    for (const auto& object : AnswerRecords::ByHand(text, "date"))
        list.push_back(object.get<TopScore>());
    return list;
}

// Parse and sort: reader 0 is the brace-cutting reader, 1 the JSON parse the client uses.
void BoardRead(benchmark::State& state) {
    const std::string& text = Board(static_cast<int>(state.range(0))).whole;
    const bool parsed = state.range(1) != 0;
    for (auto _ : state) {
        std::vector<TopScore> list =
            parsed ? DatabaseManager::GetObjectsFromString<TopScore>(text, "date")
                   : ReadByHand(text);
        SortBoard(list);
        // A reader that loses or doubles records stops with an error instead of passing for a fast
        // one.
        if (list.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("records lost");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.SetLabel(parsed ? "json parse" : "brace cutting");
}

// A server on loopback that answers the board as the database does: the top rows for the
// ordered query, one record for its own path, the whole board otherwise.
class BoardServer {
public:
    // The handlers hold the board by reference, so it must outlive the server; the entries kept by
    // Board do. Routes and options are set before the thread starts listening, and the port is
    // bound first so that Url knows it. The constructor returns only once the server runs, so
    // neither a request nor the destructor's stop can come too early.
    explicit BoardServer(const BoardText& board) {
        _server.Get("/LB_TopScores.json",
                    [&board](const httplib::Request& req, httplib::Response& res) {
                        // Only the presence of limitToLast counts, not its value or the ordering,
                        // because the top text is already cut to kTop rows.
                        res.set_content(req.has_param("limitToLast") ? board.top : board.whole,
                                        "application/json");
                    });
        _server.Get(R"(/LB_TopScores/(\w+)\.json)",
                    [&board](const httplib::Request&, httplib::Response& res) {
                        // The id in the path is not looked up: each one gets the same middle
                        // record.
                        res.set_content(board.own, "application/json");
                    });
        // Without it a small answer waits for the client's delayed acknowledgement (tens of ms).
        _server.set_tcp_nodelay(true);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BoardServer() {
        // Stopping makes the listening call return so the thread can be joined; destroying a
        // thread still joinable would end the program.
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// The flag is taken by reference because the answer's callback sets the caller's variable. Polls
// without sleeping, so no sleep interval is added to the measured time.
void Await(platform::net::CurlHttpClient& http, const bool& done) {
    while (!done)
        http.Poll();
}

platform::net::CurlClientSettings Settings() {
    platform::net::CurlClientSettings s;
    s.timeoutSeconds = 60;
    return s;
}

// The download alone, of the whole board.
void BoardDownload(benchmark::State& state) {
    const BoardText& board = Board(static_cast<int>(state.range(0)));
    // Server and client are made outside the timed loop. The client is declared second and so
    // destroyed first, while the server still runs.
    BoardServer server(board);
    platform::net::CurlHttpClient http(Settings());
    for (auto _ : state) {
        bool done = false;
        size_t bytes = 0;
        platform::net::HttpRequest request;
        request.url = server.Url("/LB_TopScores.json");
        // The callback writes to locals of this iteration, so the iteration must not end before
        // Await has seen the answer.
        http.Send(request, [&](const platform::net::HttpResponse& r) {
            bytes = r.body.size();
            done = true;
        });
        Await(http, done);
        // A failed or shortened answer differs in size from the text served, and so is not timed
        // as a good download.
        if (bytes != board.whole.size()) state.SkipWithError("the board did not come whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(board.whole.size()));
}

// A whole fetch as the controller makes it: download, read, sort. top 0 is the whole board,
// top 1 the top rows and the player's own record (two requests at once).
void BoardFetch(benchmark::State& state) {
    const BoardText& board = Board(static_cast<int>(state.range(0)));
    const bool top = state.range(1) != 0;
    BoardServer server(board);
    platform::net::CurlHttpClient http(Settings());
    for (auto _ : state) {
        std::vector<TopScore> list;
        std::optional<TopScore> own;
        // Counts answers instead of tracking which came, as the two requests may finish in either
        // order.
        int answered = 0;
        platform::net::HttpRequest request;
        request.url = server.Url(top ? "/LB_TopScores.json?orderBy=%22score%22&limitToLast=" +
                                           std::to_string(kTop)
                                     : "/LB_TopScores.json");
        http.Send(request, [&](const platform::net::HttpResponse& r) {
            list = DatabaseManager::GetObjectsFromString<TopScore>(r.body, "date");
            ++answered;
        });
        if (top) {
            request.url = server.Url("/LB_TopScores/" + Id(0) + ".json");
            http.Send(request, [&](const platform::net::HttpResponse& r) {
                // This answer is a single record with no id as key around it, so it is parsed
                // directly and not as a board.
                own = nlohmann::json::parse(r.body).get<TopScore>();
                ++answered;
            });
        }
        const int expected = top ? 2 : 1;
        while (answered < expected)
            http.Poll();
        // Added only after both answers are in: the board's callback replaces the whole list, so a
        // record added earlier could be lost. The sort then moves it to its place by score.
        if (own) list.push_back(*own);
        SortBoard(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetLabel(top ? "top rows + own record" : "whole board");
}

class Collector : public bench::ErrorWatchingReporter {
public:
    // Keeps the time of each plain run by its full name. Aggregates and runs stopped by an error
    // are left out, so Time gives 0 for them; the base class still gets every report.
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ErrorWatchingReporter::ReportRuns(reports);
    }
    double Time(const std::string& name) const {
        auto it = _times.find(name);
        return it == _times.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> _times;
};

// Prints value divided by reference: 12 ms against 48 ms gives 0.25x, so below 1 the first named
// is the quicker. A time of 0 means no result, and the line is dropped.
void Ratio(const char* what, double value, double reference) {
    if (value <= 0 || reference <= 0) return;  // filtered out
    std::printf("%-58s %8.2fx\n", what, value / reference);
}

}  // namespace

int main(int argc, char** argv) {
    // The product makes four runs, with names such as BoardRead/records:10000/parse:0. The summary
    // looks times up by these names, so argument names and values must change in both places. All
    // three benchmarks share one unit, which lets their times be divided by each other.
    BENCHMARK(BoardRead)
        ->ArgsProduct({{10000, 100000}, {0, 1}})
        ->ArgNames({"records", "parse"})
        ->Unit(benchmark::kMillisecond);
    BENCHMARK(BoardDownload)
        ->Arg(10000)
        ->Arg(100000)
        ->ArgName("records")
        ->Unit(benchmark::kMillisecond);
    BENCHMARK(BoardFetch)
        ->ArgsProduct({{10000, 100000}, {0, 1}})
        ->ArgNames({"records", "top"})
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    for (int n : {10000, 100000})
        Board(n);  // made before the timing
    Collector r;
    benchmark::RunSpecifiedBenchmarks(&r);

    std::printf("\n---- board summary (ratios within this run) ----\n");
    for (const char* n : {"10000", "100000"}) {
        const std::string records = std::string("records:") + n;
        std::printf("board of %s records (%.1f MB):\n", n,
                    static_cast<double>(Board(std::stoi(n)).whole.size()) / 1e6);
        Ratio("  brace cutting / json parse (read and sort)",
              r.Time("BoardRead/" + records + "/parse:0"),
              r.Time("BoardRead/" + records + "/parse:1"));
        Ratio("  download alone / json read and sort", r.Time("BoardDownload/" + records),
              r.Time("BoardRead/" + records + "/parse:1"));
        Ratio("  whole-board fetch / top rows + own record",
              r.Time("BoardFetch/" + records + "/top:0"),
              r.Time("BoardFetch/" + records + "/top:1"));
    }
    // With ten times the records, about 10x means the cost grows in step with the board.
    Ratio("json read and sort, 100,000 / 10,000 records",
          r.Time("BoardRead/records:100000/parse:1"), r.Time("BoardRead/records:10000/parse:1"));
    // Both sizes send the same number of rows here, so the size of the board should hardly show.
    Ratio("top rows + own record, 100,000 / 10,000 records",
          r.Time("BoardFetch/records:100000/top:1"), r.Time("BoardFetch/records:10000/top:1"));
    if (r.AnyFailed()) std::printf("a benchmark stopped with an error (see above)\n");
    std::printf("------------------------------------------------\n");
    benchmark::Shutdown();
    // Only a benchmark stopped by an error fails the run; the ratios have no budget.
    return r.AnyFailed() ? 1 : 0;
}
