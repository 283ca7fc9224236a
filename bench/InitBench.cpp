/*
 * Measures PuzzleManager::Init on a large pack against two plain parses of the same text, and
 * times the parts of Init one by one. The constructor prepares three games that differ only in how
 * many used puzzles their store holds; Register turns them into benchmarks, and Summarise combines
 * the medians that these leave in Samples. The ratios are taken within one group of runs, so a
 * slow spell of the machine weighs on both sides. The benchmarks keep pointers into the InitBench
 * object, which must therefore outlive the run.
 */
#include "bench/InitBench.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "bench/PuzzlePack.h"
#include "bench/Samples.h"
#include "platform/text/Utf8.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleFileLoader.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using WordPuzzles::PuzzleElement;

constexpr const char* kInit = "SupplyInit";
// The references Init is paired with: simdjson On-Demand (the budget's) and the document reader
// of the JSON library the rest of the game uses.
struct Reference {
    // The three names under which one reference appears: its own seconds in Samples, the ratio of
    // Init to it in Samples, and the ratio as a counter in the benchmark's report.
    const char* parse;
    const char* ratio;
    const char* counter;
};
constexpr Reference kSimdjson = {"ParseReference/simdjson", "SupplyInit/init_over_simdjson",
                                 "init/simdjson"};
constexpr Reference kNlohmann = {"ParseReference/nlohmann", "SupplyInit/init_over_nlohmann",
                                 "init/nlohmann"};
constexpr const char* kLoadFile = "Step/LoadPuzzleFile";
constexpr const char* kNfc = "Step/NfcOfRecords";
// Each sample is a run of its own, so that with interleaving the samples of every step spread
// over the whole session.
constexpr int kSamples = 7;
// Where the general supply keeps its used list in English.
constexpr const char* kUsedKey = "u_puzzles_en";

// The iteration's time, for the benchmark's report and for the summary's median.
void Record(benchmark::State& state, const char* name, Clock::time_point start) {
    // The clock is read before anything else, so the bookkeeping below is not part of the sample.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    Samples::Add(name, seconds);
}

// What a step hands back, kept until its clock has stopped: in Init the records live on in the
// pool, so freeing them is no part of the step.
using Kept = std::shared_ptr<void>;

// Times `run` alone on each of a few samples; `run` returns false when its result is wrong.
void Timed(const char* name, std::function<bool(Kept&)> run) {
    // The name is captured as a bare pointer and read again on each run, so the caller's string
    // has to live until the benchmarks are done.
    benchmark::RegisterBenchmark(name,
                                 [name, run = std::move(run)](benchmark::State& state) {
                                     for (auto _ : state) {
                                         Kept kept;
                                         const auto start = Clock::now();
                                         const bool right = run(kept);
                                         Record(state, name, start);
                                         // Releases the result only after Record has stopped the
                                         // clock; freeing 100,000 records with their strings would
                                         // otherwise count as part of the step.
                                         kept.reset();
                                         if (!right) {
                                             state.SkipWithError("wrong result");
                                             break;
                                         }
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSamples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// What JsonHelper::FromJson does with a list of records, on the bare array: DOM, then records.
std::vector<PuzzleElement> ParseRecords(const std::string& text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an array, so the function returns no records instead of throwing.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    std::vector<PuzzleElement> records;
    if (!parsed.is_array()) return records;
    records.reserve(parsed.size());
    for (const auto& element : parsed)
        records.push_back(element.get<PuzzleElement>());
    return records;
}

// Reads a 64-bit number and narrows it by hand. A string or a fraction fails get_int64 and gives
// 0, and so does a whole number outside 32 bits: 3000000000 is above 2147483647 and becomes 0
// rather than wrapping to a negative value.
int32_t SimdInt(simdjson::ondemand::value value) {
    int64_t v = 0;
    if (value.get_int64().get(v) != simdjson::SUCCESS) return 0;
    return v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()
               ? 0
               : static_cast<int32_t>(v);
}

// The view points into memory that belongs to the parser, so the text is copied out before the
// parser goes away. A value that is not a string gives an empty one.
std::string SimdString(simdjson::ondemand::value value) {
    std::string_view v;
    return value.get_string().get(v) == simdjson::SUCCESS ? std::string(v) : std::string();
}

// The same file into the same records with simdjson On-Demand: keys in any order, unknown keys
// skipped, a mistyped value empty. The text is padded beforehand, as simdjson wants it.
std::vector<PuzzleElement> ParseRecordsSimdjson(const simdjson::padded_string& text) {
    std::vector<PuzzleElement> records;
    // The document reads through the parser's buffers while it is being walked, so the parser is
    // declared first and destroyed last.
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    simdjson::ondemand::array array;
    if (parser.iterate(text).get(doc) != simdjson::SUCCESS ||
        doc.get_array().get(array) != simdjson::SUCCESS)
        return records;
    for (auto element : array) {
        simdjson::ondemand::object object;
        // On-Demand finds errors only as it reaches them, so a bad element can turn up after good
        // ones. The records read so far are then dropped, and the caller's size check sees an
        // empty list instead of a partial one.
        if (element.get_object().get(object) != simdjson::SUCCESS) return {};
        // The record exists before its fields are read, so a key missing from the object leaves
        // that member at its default.
        PuzzleElement& p = records.emplace_back();
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key) != simdjson::SUCCESS) return {};
            // An On-Demand value can be read only once and in document order, so each field is
            // consumed within its own branch. Fields with other keys are left unread and the
            // iterator steps over them.
            if (key == "Index") {
                p.Index = SimdInt(field.value());
            } else if (key == "Puzzle") {
                p.Puzzle = SimdString(field.value());
            } else if (key == "Clue") {
                p.Clue = SimdString(field.value());
            } else if (key == "Category") {
                p.Category = SimdString(field.value());
            } else if (key == "Username") {
                p.Username = SimdString(field.value());
            } else if (key == "Difficulty") {
                p.Difficulty = SimdInt(field.value());
            }
        }
    }
    return records;
}

// A reference's run: its own seconds.
struct Partner {
    Reference names;
    // Returns its own measured seconds, or NaN when the parse gave the wrong number of records.
    std::function<double()> run;
};

// Init on a fresh supply each time; making it and dropping it afterwards are not timed. With
// partners, each Init and one run of every partner make a group taken under the same load on the
// machine, the partners going first every other time.
void TimeInit(const char* name, HeadlessGame& game, size_t current, size_t used,
              std::vector<Partner> partners = {}) {
    // The game is captured by reference and the name by pointer, so both must outlive the run. The
    // pair counter is kept in the lambda, which serves all the repetitions.
    benchmark::RegisterBenchmark(
        name,
        [name, &game, current, used, partners = std::move(partners),
         pairs = 0](benchmark::State& state) mutable {
            for (auto _ : state) {
                // The counter goes 0, 1, 2 and so on, so of seven samples the partners run first
                // in the second, fourth and sixth. This keeps a lasting advantage of going first
                // or second, such as a warm cache, from settling on one side.
                const bool partnerFirst = !partners.empty() && pairs++ % 2 == 1;
                std::vector<double> references(partners.size());
                if (partnerFirst) {
                    for (size_t i = 0; i < partners.size(); ++i)
                        references[i] = partners[i].run();
                }
                auto& supply = game.NewSupply();
                const auto start = Clock::now();
                supply.Init("puzzles", "en");
                const double init = std::chrono::duration<double>(Clock::now() - start).count();
                state.SetIterationTime(init);
                Samples::Add(name, init);
                // The counts are taken before the supply is dropped. Together they show that Init
                // read the pack and also applied the stored used list; without the list, the
                // current count would be the whole pack.
                const bool right = supply.CurrentCount() == current && supply.UsedCount() == used;
                game.DropSupply(supply);
                // Runs the frame that destroys the supply, so the next sample does not start with
                // this pack still in memory.
                game.Frame();
                if (!right) {
                    state.SkipWithError("the supply did not load the pack and its used list");
                    break;
                }
                for (size_t i = 0; i < partners.size(); ++i) {
                    const Reference& names = partners[i].names;
                    const double reference = partnerFirst ? references[i] : partners[i].run();
                    Samples::Add(names.parse, reference);
                    // The ratio is formed per group, not from two medians afterwards: an Init of
                    // 300 ms beside a parse of 120 ms adds 2.5. A NaN from a failed parse carries
                    // through into the ratio.
                    Samples::Add(names.ratio, init / reference);
                    state.counters[names.counter] = init / reference;
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSamples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

std::string Ms(std::optional<double> seconds) {
    return Samples::Ms(seconds, 1);
}

}  // namespace

// Does the costly preparation once, outside the timed runs. The same file text serves the three
// games and both parsers, so the figures refer to identical input.
InitBench::InitBench() {
    const auto pack = MakePack(kPuzzles);
    _fileText = PuzzleFileText(pack);
    // simdjson needs spare bytes after the text. The padded copy is made here so that copying is
    // not charged to the simdjson parse.
    _paddedText = std::make_shared<simdjson::padded_string>(_fileText);
    const auto used = PickUsed(pack, kUsed);
    // The same draws at three points of play; the used filter's share should grow in step.
    for (size_t i = 0; i < _cases.size(); ++i) {
        UsedCase& c = _cases[i];
        // Halves the count for each case: 50000, then 25000. The third would be 12500, but the
        // next line sets the last case to 0 so that Init is also seen without a used list.
        c.used = kUsed >> i;
        if (i == _cases.size() - 1) c.used = 0;
        const std::string suffix = "/" + std::to_string(c.used) + "_used";
        // The first case keeps the plain name because it is the one with partners and the one the
        // budget is about; the second becomes Step/SupplyInit/25000_used.
        c.initName = i == 0 ? kInit : "Step/SupplyInit" + suffix;
        c.readName = "Step/StoreRead" + suffix;
        c.parseName = "Step/ParseUsedList" + suffix;
        c.game = std::make_unique<HeadlessGame>(_fileText);
        // With nothing used, no value is stored under the key at all, and usedText stays empty.
        if (c.used == 0) continue;
        // Takes a prefix of the same draws, so the 25,000 puzzles of the second case are also
        // among the 50,000 of the first, and the cases differ in amount only.
        c.usedText = WordPuzzles::JsonHelper::ToJson(std::vector<PuzzleElement>(
            used.begin(), used.begin() + static_cast<std::ptrdiff_t>(c.used)));
        c.game->Store().SetString(kUsedKey, c.usedText);
    }
}

// Registers the full case with both parsers as partners, then the steps, then the smaller cases.
// The lambdas refer to this object's texts, names and games.
void InitBench::Register() {
    const UsedCase& full = _cases.front();
    auto simdjsonParse = [this] {
        const auto start = Clock::now();
        const auto records = ParseRecordsSimdjson(*_paddedText);
        // The clock stops while the records are still alive, so freeing them is not counted. The
        // second reference below does the same, but ParseRecords frees its DOM before it returns,
        // and that part does count.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return records.size() == kPuzzles ? seconds : std::nan("");
    };
    auto nlohmannParse = [this] {
        const auto start = Clock::now();
        const auto records = ParseRecords(_fileText);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return records.size() == kPuzzles ? seconds : std::nan("");
    };
    TimeInit(full.initName.c_str(), *full.game, kPuzzles - kUsed, kUsed,
             {{kSimdjson, simdjsonParse}, {kNlohmann, nlohmannParse}});

    // Init's steps, each alone.
    Timed(kLoadFile, [this](Kept& kept) {
        const platform::AssetLoader assets(_cases.front().game->Folder().Path() / "assets");
        auto records = std::make_shared<std::vector<PuzzleElement>>(
            WordPuzzles::PuzzleFileLoader::LoadPuzzleFile(assets, {}, "puzzles", "en"));
        kept = records;
        return records->size() == kPuzzles;
    });
    // One set of records, parsed here before any timing and shared with the lambda through its
    // pointer. The step writes its results back into them, and since NFC applied twice changes
    // nothing more, later samples start from text that is already normalised.
    auto records = std::make_shared<std::vector<PuzzleElement>>(ParseRecords(_fileText));
    Timed(kNfc, [records](Kept&) {
        for (PuzzleElement& p : *records) {
            p.Puzzle = platform::text::Nfc(p.Puzzle);
            p.Clue = platform::text::Nfc(p.Clue);
            p.Category = platform::text::Nfc(p.Category);
        }
        return true;
    });
    // The loop variable is a reference to an element of _cases, so what the lambdas capture is the
    // element itself and stays valid after the loop.
    for (const UsedCase& c : _cases) {
        if (&c != &full) TimeInit(c.initName.c_str(), *c.game, kPuzzles - c.used, c.used);
        // The case without used puzzles has no stored list, so it gets an Init benchmark but no
        // read or parse step.
        if (c.used == 0) continue;
        Timed(c.readName.c_str(), [&c](Kept& kept) {
            auto value = std::make_shared<std::string>(c.game->Store().GetString(kUsedKey, ""));
            kept = value;
            return value->size() == c.usedText.size();
        });
        Timed(c.parseName.c_str(), [&c](Kept& kept) {
            auto parsed = std::make_shared<std::optional<std::vector<PuzzleElement>>>(
                WordPuzzles::ReadPuzzleArray(c.usedText, WordPuzzles::PuzzleArrayForm::Wrapped));
            kept = parsed;
            // A failed parse gives an empty optional, which is tested first; only then is the size
            // compared.
            return *parsed && (*parsed)->size() == c.used;
        });
    }
}

// Prints what was measured, and decides the result by the simdjson ratio alone. Figures of
// benchmarks that were filtered out are missing, not zero, and do not make it fail.
bool InitBench::Summarise(std::ostream& out) const {
    auto figure = [](const std::string& name) { return Samples::Median(name); };
    const auto init = figure(kInit);
    const auto load = figure(kLoadFile);
    out << "(medians of " << kSamples
        << " samples; init and both parses taken back to back in groups)\n";
    out << "supply init (" << kPuzzles << " puzzles, " << kUsed << " used): " << Ms(init) << "\n";
    out << "parse reference, simdjson On-Demand into records: " << Ms(figure(kSimdjson.parse))
        << "\n";
    out << "parse reference, nlohmann DOM + records: " << Ms(figure(kNlohmann.parse)) << "\n";
    out << "  init's file load alone: " << Ms(load) << " (NFC of every text, which the loader "
        << "skips for plain ASCII: " << Ms(figure(kNfc)) << ")\n";
    for (const UsedCase& c : _cases) {
        const auto caseInit = figure(c.initName);
        // For the case with nothing used, the read and the parse count as a real 0.0 and not as
        // missing, so the difference below can still be worked out.
        const auto read = c.used ? figure(c.readName) : 0.0;
        const auto parseUsed = c.used ? figure(c.parseName) : 0.0;
        out << "  " << std::setw(5) << c.used << " used: init " << Ms(caseInit) << " = file load + "
            << "store read " << Ms(read) << " + used list parse " << Ms(parseUsed)
            << " + pool and filter (by difference) ";
        if (caseInit && load && read && parseUsed) {
            // What is left of Init after its timed steps: with medians of 300 ms for Init, 120 for
            // the file, 20 for the read and 90 for the used list, 70 ms remain. The medians come
            // from separate runs, so a small remainder is only approximate and could even fall
            // below zero.
            out << Ms(*caseInit - *load - *read - *parseUsed) << "\n";
        } else {
            out << "not run\n";
        }
    }
    if (const auto old = figure(kNlohmann.ratio); old && !std::isnan(*old)) {
        out << "init/nlohmann ratio (the former reference, no budget): " << std::fixed
            << std::setprecision(2) << *old << "\n";
    }
    const auto ratio = figure(kSimdjson.ratio);
    // A missing ratio means the benchmark was not run and passes; NaN means a parse went wrong and
    // fails.
    if (!ratio || std::isnan(*ratio)) {
        out << "init/simdjson ratio: not measured (budget " << kRatioBudget << ")\n";
        return !ratio;
    }
    // The bound itself still passes: 3.00 is within the budget, 3.01 is over it.
    const bool within = *ratio <= kRatioBudget;
    out << "init/simdjson ratio: " << std::fixed << std::setprecision(2) << *ratio << " (budget "
        << std::setprecision(1) << kRatioBudget << ")" << (within ? "" : "  OVER BUDGET") << "\n";
    return within;
}

}  // namespace bench
