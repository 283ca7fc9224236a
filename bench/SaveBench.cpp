#include "bench/SaveBench.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/LocalServices.h"
#include "bench/BenchFolder.h"
#include "bench/PuzzlePack.h"
#include "bench/Samples.h"
#include "framework/profile/MapInfo.h"
#include "framework/profile/User.h"
#include "framework/profile/UserController.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager.h"
#include "scene/MainScene.h"
#include "services/ControllerSession.h"
#include "session/FoundPuzzle.h"
#include "session/GameController.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSessionSave = "SessionSave";
constexpr const char* kWinSave = "WinSave";
constexpr const char* kLetterSave = "LetterSave";
constexpr int kWinSamples = 15;
constexpr const char* kProfileSave = "ProfileSave";
constexpr int kSessionSamples = 15;
constexpr int kProfileSamples = 31;
constexpr const char* kUsedKey = "u_puzzles_en";
constexpr const char* kFoundKey = "_foundPuzzles";

// Each sample a run of its own, so that with interleaving they spread over the session.
// `run` returns an empty text when all went well, else what went wrong.
void Timed(const char* name, int samples, std::function<std::string()> run) {
    benchmark::RegisterBenchmark(
        name,
        [name, run = std::move(run)](benchmark::State& state) {
            for (auto _ : state) {
                const auto start = Clock::now();
                const std::string wrong = run();
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                state.SetIterationTime(seconds);
                Samples::Add(name, seconds);
                if (!wrong.empty()) {
                    state.SkipWithError(wrong.c_str());
                    break;
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(samples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// As Timed, but `run` times the part that counts itself: it returns the seconds, or nothing
// and says in `wrong` what went wrong.
void TimedPart(const char* name, int samples,
               std::function<std::optional<double>(std::string& wrong)> run) {
    benchmark::RegisterBenchmark(name,
                                 [name, run = std::move(run)](benchmark::State& state) {
                                     for (auto _ : state) {
                                         std::string wrong;
                                         const std::optional<double> seconds = run(wrong);
                                         if (!seconds) {
                                             state.SkipWithError(wrong.c_str());
                                             break;
                                         }
                                         state.SetIterationTime(*seconds);
                                         Samples::Add(name, *seconds);
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(samples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

std::string Ms(std::optional<double> seconds) {
    return Samples::Ms(seconds, 2);
}

}  // namespace

// The whole game as the app starts it: the real main scene over a real store in a fresh folder.
struct SaveBench::Session {
    BenchFolder folder;
    std::unique_ptr<platform::LocalServices> local;
    std::unique_ptr<ZYR::ControllerSession> controllers;
    std::unique_ptr<platform::Engine> engine;
    std::string notReady;  // what the launch did not give us, if anything

    Session() {
        const auto pack = MakePack(kPuzzles);
        folder.Write("assets/Puzzles/en/puzzles.json", PuzzleFileText(pack));
        // A few levels, so the launch round comes from them and the used list stays as stored.
        folder.Write("assets/Puzzles/en/levels.json", PuzzleFileText(MakePack(3, 99)));
        folder.Write("assets/Puzzles/en/Keyboard.txt", kKeyboardFile);
        folder.Write("assets/Puzzles/es/puzzles.json", PuzzleFileText(MakePack(3, 98)));
        folder.Write("assets/Puzzles/es/levels.json", PuzzleFileText(MakePack(3, 97)));
        folder.Write("assets/Puzzles/es/Keyboard.txt", "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ\n");
        folder.Write("assets/Localization/en.json",
                     "{\"Game.Clue\":\"Clue\",\"Game.NoPuzzles\":\"No puzzles\"}");
        folder.Write("assets/Localization/es.json", "{\"Game.Clue\":\"Pista\"}");

        local = std::make_unique<platform::LocalServices>(folder.Path() / "data",
                                                          folder.Path() / "assets");
        platform::PreferenceStore& store = local->Preferences();
        const auto used = PickUsed(pack, kUsed);
        store.SetString(kUsedKey, WordPuzzles::JsonHelper::ToJson(used));
        // Solved puzzles are among the used ones.
        std::vector<WordPuzzles::FoundPuzzle> found;
        found.reserve(kFound);
        for (size_t i = 0; i < kFound; ++i)
            found.emplace_back(used[i]);
        store.SetString(kFoundKey, WordPuzzles::JsonHelper::ToJson(found));
        // Consent given before: no consent card over the game view when the rounds are played.
        store.SetBool("initYodo", true);
        store.SetBool("ads_age_asked", true);
        store.SetString("ZYR_AppConsent",
                        R"({"advertisingConsent":1,"notificationConsent":1,"analyticsConsent":1})");

        // As the app does: the profile is read before the scene, which starts its timers.
        ZYR::ControllerSession::Parts parts;
        parts.options = &store;
        parts.profile = &local->Data();
        controllers = std::make_unique<ZYR::ControllerSession>(std::move(parts));
        engine = std::make_unique<platform::Engine>(local->Services());
        controllers->AttachFrameClock(engine->Clock());
        engine->RegisterScene("Main", scene::BuildMainScene);
        engine->LoadScene("Main");
        engine->RunFor(3.0);

        GameController* game = GameController::Instance();
        const auto* general = game ? game->GeneralPuzzleManager() : nullptr;
        if (!general || general->UsedCount() != kUsed) {
            notReady = "the general supply did not start with the stored used list";
        } else if (!game->FoundPuzzles() || game->FoundPuzzles()->size() != kFound) {
            notReady = "the session did not load the stored solved puzzles";
        }
    }

    // Plays the round in view to a win through the keys, as a player types it: the first letters
    // add to the letter samples, the last one (which books the win and saves) is returned. The
    // engine then runs on to the next round.
    std::optional<double> WinRound(std::string& wrong) {
        GameController* game = GameController::Instance();
        if (!notReady.empty()) {
            wrong = notReady;
            return std::nullopt;
        }
        game->OnPlayButtonMain();  // the game view with the prepared round, as PLAY shows it
        engine->RunFor(1.1);
        WordPuzzles::Level* level = game->CurrentLevel();
        if (!level || !level->Keyboard()) {
            wrong = "no round to play";
            return std::nullopt;
        }
        std::vector<std::string> letters;
        for (const std::string& c : platform::text::SplitCodePoints(level->Puzzle().Puzzle)) {
            if (platform::text::Trim(c).empty()) continue;
            bool again = false;
            for (const auto& l : letters)
                again = again || WordPuzzles::Level::CompareStrings(l, c);
            if (!again) letters.push_back(c);
        }
        std::optional<double> last;
        for (size_t i = 0; i < letters.size(); ++i) {
            const auto start = Clock::now();
            // Through the key itself (as a hint taps it): what the touch layer would let
            // through is not what is measured here.
            const int taps = level->Keyboard()->TapOnLetter(letters[i]);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (taps == 0) {
                wrong = "the key for '" + letters[i] + "' did not take the letter";
                return std::nullopt;
            }
            if (i + 1 < letters.size())
                Samples::Add(kLetterSave, seconds);
            else
                last = seconds;
        }
        if (!level->Won()) {
            wrong = "the round was not won";
            return std::nullopt;
        }
        engine->RunFor(7.0);
        if (GameController::GameState == GameController::GameStates::Victory) {
            game->OnNextLevel();  // a chest screen: on to the next round
            engine->RunFor(4.5);
        }
        return last;
    }

    ~Session() {
        engine.reset();
        controllers.reset();
        local.reset();
    }
};

// A profile of a player some weeks in: items, scores, timers, notifications and map records.
struct SaveBench::Profile {
    BenchFolder folder;
    std::unique_ptr<platform::DataFolder> data;

    // Made while the game's session is live: the run's profile moves to this folder, and is
    // dropped again before the folder goes (the session's end resets it for good).
    Profile() {
        data = std::make_unique<platform::DataFolder>(folder.Path() / "data");
        ZYR::UserController::Init(*data);
        ZYR::User& user = *ZYR::UserController::GetUser(0);
        user.SetName("Guest");
        user.AddXP(48250);
        for (int i = 0; i < 40; ++i)
            user.SetItemAmount(i * 7 + 1, "item_" + std::to_string(i));
        for (int i = 0; i < 20; ++i)
            user.SetScoreAmount(i * 1311, "score_" + std::to_string(i));
        for (int i = 0; i < 6; ++i)
            user.SetEquippedItem("item_" + std::to_string(i), "slot_" + std::to_string(i));
        for (int i = 0; i < 12; ++i)
            user.timers.Set("timer_" + std::to_string(i), 1718000000.0 + i * 3600.5);
        for (int i = 0; i < 8; ++i)
            user.SetNotificationID("notification_" + std::to_string(i),
                                   "a1b2c3d4-" + std::to_string(100000 + i));
        for (int i = 0; i < 30; ++i) {
            ZYR::MapInfo& map = user.mapsPlayed.emplace_back(i);
            map.FirstDatePlayed = 1717000000.0 + i * 86400;
            map.LastDatePlayed = map.FirstDatePlayed + 7200;
            map.TimesStarted = 3 + i % 5;
            map.TimesCompleted = 1 + i % 3;
            map.BestScore = 900 + i * 17;
            map.BestTime = 40 + i;
            map.TopDifficulty = i % 3;
        }
    }

    ~Profile() { ZYR::UserController::Reset(); }

    std::uintmax_t FileBytes() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(
            data->Root() / std::string(ZYR::UserController::kFileName).substr(1), ec);
        return ec ? 0 : bytes;
    }
};

SaveBench::SaveBench()
    : _session(std::make_unique<Session>()), _profile(std::make_unique<Profile>()) {}

SaveBench::~SaveBench() = default;

void SaveBench::Register() {
    Timed(kSessionSave, kSessionSamples, [this] {
        if (!_session->notReady.empty()) return _session->notReady;
        _session->engine->Pause(true);
        return std::string();
    });
    TimedPart(kWinSave, kWinSamples,
              [this](std::string& wrong) { return _session->WinRound(wrong); });
    Timed(kProfileSave, kProfileSamples, [] {
        if (!ZYR::UserController::Save()) return std::string("the profile was not written");
        return std::string();
    });
}

void SaveBench::Summarise(std::ostream& out) const {
    out << "session save (" << kUsed << " used, " << kFound
        << " found): " << Ms(Samples::Median(kSessionSave)) << "\n";
    out << "save after a win (the last letter, " << kWinSamples << " wins, most in the supply of "
        << kUsed << " used): " << Ms(Samples::Median(kWinSave)) << "\n";
    out << "save at a letter (the round in play): " << Ms(Samples::Median(kLetterSave)) << "\n";
    out << "profile save: " << Ms(Samples::Median(kProfileSave)) << " (" << _profile->FileBytes()
        << " bytes)\n";
}

}  // namespace bench
