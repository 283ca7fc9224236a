#pragma once
// The whole game, headless, on a virtual clock: a fresh data folder, a small pack of puzzles
// written for the test, the real "Main" scene, and helpers to tap keys as a player would. The
// profile lives in the data folder, the wall clock is the test's, advertisements come from a
// scripted provider (none is ready until the test says so) and notifications go to a
// recording display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/LocalServices.h"
#include "framework/profile/TimeController.h"
#include "framework/profile/User.h"
#include "framework/profile/UserController.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/ScriptedRewardedVideo.h"
#include "platform/storage/TempFolder.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleFileLoader.h"
#include "scene/MainScene.h"
#include "services/AdsController.h"
#include "services/ControllerSession.h"
#include "services/NotificationsCollaborators.h"
#include "services/NotificationsController.h"
#include "session/GameController.h"
#include "tests/platform/services/RecordingDisplay.h"
#include "tests/support/ConsentSeed.h"

namespace testing_support {

inline std::string PuzzleJson(const std::string& puzzle, const std::string& clue,
                              const std::string& category = "Test") {
    return "{\"Index\":0,\"Puzzle\":\"" + puzzle + "\",\"Clue\":\"" + clue + "\",\"Category\":\"" +
           category + "\",\"Username\":\"\",\"Difficulty\":1}";
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameFixture() {
        WriteAsset("Puzzles/en/Keyboard.txt", "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\n");
        WriteAsset("Puzzles/es/Keyboard.txt", "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ\n");
        WriteAsset("Puzzles/en/levels.json", "[" + PuzzleJson("CAT", "Purring pet") + "," +
                                                 PuzzleJson("DOG", "Barking pet") + "]");
        WriteAsset("Puzzles/en/puzzles.json", "[" + PuzzleJson("ICE CREAM", "Cold dessert") + "]");
        WriteAsset("Puzzles/es/levels.json", "[" + PuzzleJson("AÑO", "Doce meses") + "]");
        WriteAsset("Puzzles/es/puzzles.json", "[" + PuzzleJson("CAFÉ", "Bebida negra") + "]");
        WriteAsset(
            "Localization/en.json",
            "{\"Game.Clue\":\"Clue\",\"Game.Level\":\"Level\",\"Game.NoPuzzles\":\"No puzzles\"}");
        WriteAsset("Localization/es.json", "{\"Game.Clue\":\"Pista\"}");
    }
    ~GameFixture() override { Shutdown(); }

    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = _assets.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Starts the game (as a launch does) and runs the start-up sequence.
    void Launch(double seconds = 3.0) {
        Shutdown();
        _local = std::make_unique<platform::LocalServices>(_data.Path(), _assets.Path());
        // A new player is asked for the language on the first launch; a test about something
        // else starts as a player who has answered.
        if (answeredLanguageQuestion && !Store().HasKey(kLanguageAnsweredKey))
            Store().SetBool(kLanguageAnsweredKey, true);
        // The same for the consent popups: a player who has agreed, unless a test says not.
        if (answeredConsentQuestion && !Store().HasKey("ZYR_AppConsent")) SeedConsentGiven(Store());
        ZYR::ControllerSession::Parts parts;
        parts.nowTicks = [this] {
            return static_cast<int64_t>(clockSec * ZYR::TimeController::kTicksPerSecond);
        };
        parts.options = &_local->Preferences();
        parts.profile = &_local->Data();
        parts.analytics = analyticsSinks;
        _controllers = std::make_unique<ZYR::ControllerSession>(std::move(parts));
        auto display = std::make_unique<platform::testing::RecordingDisplay>();
        shownNotifications = display.get();
        _notifications = std::make_unique<platform::DesktopNotifications>(
            _local->Data(), std::move(display), [this] { return clockSec; });
        _engine = std::make_unique<platform::Engine>(_local->Services());
        _controllers->AttachFrameClock(_engine->Clock());
        StartServices();
        _engine->RegisterScene(
            "Main", [this](platform::Scene& s) { scene::BuildMainSceneWithLinks(s, links); });
        _engine->LoadScene("Main");
        Run(seconds);
    }

    // Presses PLAY on the main view, as a player does, and waits for the game view.
    void PressPlay() {
        auto* play = _engine->Find("Main/Menu/MainView/LayoutA/PlayButton");
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(play->GetComponent<platform::Button>()->Click());
        Run(1.1);
    }

    // Quits as the app does (which saves) and drops the engine.
    void Quit() {
        if (_engine) _engine->Quit();
        Shutdown();
    }

    // Forgets everything the game stored, as a fresh install.
    void WipeData() {
        Shutdown();
        std::filesystem::remove_all(_data.Path());
        std::filesystem::create_directories(_data.Path());
    }

    void Shutdown() {
        // Every static controller lets go before the services, the engine and the folder go.
        _controllers.reset();
        _notifications.reset();
        _engine.reset();
        _local.reset();
    }

    void StartServices() {
        Store().SetBool("initYodo", true);  // the ads start at once, as after a consent
        ZYR::AdsController::Collaborators ads;
        ads.provider = &adProvider;
        ads.preferences = &Store();
        ads.analyticsEvent = [](const std::string& name, const std::string& value) {
            ZYR::AnalyticsController::CustomEvent(name, value);
        };
        _controllers->AttachAds(ads, true);  // on the session's clock, as every controller
        _controllers->AttachNotifications(
            ZYR::ProfileNotificationsCollaborators(_notifications.get()));
    }

    // Watches the advertisement the game asked for to its end, or closes it at once (a skip).
    void FinishAd() {
        adProvider.Emit(platform::RewardedVideoEvent::Finished);
        adProvider.Emit(platform::RewardedVideoEvent::Closed);
    }
    void SkipAd() { adProvider.Emit(platform::RewardedVideoEvent::Closed); }

    // Moves the wall clock (and so the profile's timers) on.
    void AdvanceClock(double seconds) { clockSec += seconds; }
    ZYR::User& Profile() { return *ZYR::UserController::GetUser(0); }

    void Run(double seconds) { _engine->RunFor(seconds, kFrame); }
    platform::Engine& Engine() { return *_engine; }
    platform::PreferenceStore& Store() { return _local->Preferences(); }
    platform::LocalizationTable& Localization() { return _local->Localization(); }
    GameController& Game() { return *GameController::Instance(); }
    // Shortcuts to a state the player would reach only after many rounds or purchases.
    void SetCoins(int coins) { Game()._coins = coins; }
    void SetChestMeter(int checks) { Game()._chestChecksAmount = checks; }
    void SetGamesPlayed(int rounds) { Game()._gamesPlayed = rounds; }
    void SetGamesWonNormal(int rounds) { Game()._gamesWonNormal = rounds; }
    void SetChestsOpened(int chests) { Game()._chestsOpened = chests; }
    void SetDebug(bool on) { Game().DEBUG = on; }
    // The presentation switches that remote settings and start-up call.
    void SetHeartColor(const std::string& color) { Game().SetHeartColor(color); }
    void SetFilterType(int type) {
        Game()._filterType = type;
        Game().SetFilterType();
    }
    void SetTheme(int index) { Game().SetTheme(index); }
    WordPuzzles::Level& Round() { return *Game().CurrentLevel(); }

    WordPuzzles::KeyboardComponent& Keyboard() {
        return *_engine->Find("Main/GameView/Keyboard")
                    ->GetComponent<WordPuzzles::KeyboardComponent>();
    }
    // Types the letter on the keyboard, as a player's key press or tap would; false when there
    // is no such key, it was already tapped or the tap was refused.
    bool Tap(const std::string& letter) {
        return Keyboard().Type(letter) == WordPuzzles::KeyboardComponent::TypeResult::Typed;
    }
    // Taps one letter of the keyboard that is not in the round's puzzle.
    void TapWrong() {
        for (auto* key : Keyboard().Letters()) {
            if (key->Touched() || !key->gameObject().ActiveSelf()) continue;
            bool inPuzzle = false;
            for (const auto& c : platform::text::SplitCodePoints(Round().Puzzle().Puzzle)) {
                if (WordPuzzles::Level::CompareStrings(c, key->Letter())) inPuzzle = true;
            }
            if (!inPuzzle) {
                Keyboard().Type(key->Letter());
                return;
            }
        }
        FAIL() << "no wrong key left";
    }
    void TapAnswer() {
        for (const auto& c : platform::text::SplitCodePoints(Round().Puzzle().Puzzle)) {
            if (c != " ") Tap(c);
        }
    }
    int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : _engine->Events().History())
            n += e == name;
        return n;
    }

    platform::testing::TempFolder _assets;
    platform::testing::TempFolder _data;
    std::unique_ptr<platform::LocalServices> _local;
    std::unique_ptr<ZYR::ControllerSession> _controllers;
    std::unique_ptr<platform::DesktopNotifications> _notifications;
    std::unique_ptr<platform::Engine> _engine;
    platform::ScriptedRewardedVideo adProvider;
    // The link service and share sheet of the scene; none unless a test lends them.
    scene::MainSceneLinks links;
    platform::testing::RecordingDisplay* shownNotifications = nullptr;
    // False in tests of the first launch's language question: a fresh folder then asks.
    bool answeredLanguageQuestion = true;
    // False in tests of the consent popups: a fresh folder then asks.
    bool answeredConsentQuestion = true;
    // The analytics sinks of the launch; none unless a test lends them.
    ZYR::AnalyticsSinks analyticsSinks;
    static constexpr const char* kLanguageAnsweredKey = "bHasSelectedLanguage";
    double clockSec = 63'900'000'000;  // clock seconds since year 1, as the profile keeps them
};

}  // namespace testing_support
