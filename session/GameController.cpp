// Start-up and the game language.
#include "session/GameController.h"
#include "platform/text/Format.h"

#include <utility>

#include "framework/audio/AudioController.h"
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTweens.h"
#include "puzzles/LanguageSelection.h"
#include "puzzles/PuzzleFileLoader.h"
#include "puzzles/PuzzleManager.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/NotificationsController.h"
#include "services/RemoteSettingsService.h"

namespace {
constexpr const char* kLanguageKey = "CurrentLanguageCode";
}

GameController::GameController() {
    // A new session starts from the class-wide defaults.
    CurrentLanguageCode = "EN";
    GameState = GameStates::Main;
    GameType = GameTypes::Game_Normal;
    MaxWords = 1;
}

void GameController::Awake() {
    SingletonComponent::Awake();
    CheckParts();
    if (DEBUG) {
        for (int i = 0; i < 3; ++i)
            platform::Log::Error("ZYR.QJ.DEBUG MODE ENABLED!!!!");
    }
    _roundClear._roundClearCanvasImage->alpha = 0;
    _roundClear._roundClearCanvasImage->blocksRaycasts = false;
    // Opened notifications reach the session whenever they come, even during start-up.
    ZYR::NotificationsController::LocalNotificationOpened.Add(
        this, [this](const std::string& name) { OpenedNotification(name); });
    ZYR::NotificationsController::RemoteNotificationOpened.Add(
        this, [this](const std::string& name) { OpenedNotificationRemote(name); });
    // The game's supplies count a puzzle as used once it is played, not when it is prepared.
    for (WordPuzzles::PuzzleManager* supply :
         {_game._levelsPuzzleManager, _game._generalPuzzleManager}) {
        if (supply) supply->_usedOnFirstPlay = true;
    }
    // A revived round goes on: it is kept again as it now is (no tries).
    Revived.Add(this, [this] { StoreRoundInProgress(); });
}

void GameController::OnDestroy() {
    Revived.Remove(this);
    services().Localization().languageChanged.Remove(this);
    StopListenLanguageChange();
    ZYR::NotificationsController::LocalNotificationOpened.Remove(this);
    ZYR::NotificationsController::RemoteNotificationOpened.Remove(this);
    if (auto* remote = ZYR::RemoteSettingsService::Current()) remote->Completed.Remove(this);
    // An advertisement still showing must not call back into a destroyed session.
    DropAdOffers();
}

void GameController::Start() {
    Load();
    StoreLastVersion();
    _restoreRoundAtStart = true;
    InitTimers();
    SetMainUI();
    StartCoroutine(LanguageSequence());
    SetFilterType();
    SetTheme(UITheme_);  // the stored theme, from the first frame on
    UpdateHintPrice();
    // The ad-coins label is the game's own text: it follows every change of language.
    UpdateAdCoinsText();
    services().Localization().languageChanged.Add(this, [this] { UpdateAdCoinsText(); });
    // The very first launch starts with the music off; the player turns it on when they like.
    const bool haveAudio = ZYR::AudioController::Exists();
    SetSound(!haveAudio || ZYR::AudioController::Instance()->VolumeSFX > 0);
    SetMusic(_gameRuns > 0 && (!haveAudio || ZYR::AudioController::Instance()->VolumeMusic > 0));
    _gameRuns = platform::SaturatingAdd(_gameRuns, 1);
    SetHeartColor("rainbow");
    SetBackground(_currentBackground);
    PreloadKeyboards();
    UpdateExtraConentButton();
    SetSudokuButton();
    InitRemotesettings();
}

void GameController::PreloadKeyboards() {
    for (const auto& language : Languages()) {
        // A language whose packs are still to come has no keyboard file to read yet.
        if (language.RandomizeKeyboard || language.LanguageCode == "unknown" ||
            !language.HasPuzzles)
            continue;
        WordPuzzles::PuzzleFileLoader::LoadKeyboard(
            services().Assets(), Languages(), platform::text::ToLower(language.LanguageCode), true);
    }
}

const WordPuzzles::Language* GameController::GetLanguage(const std::string& code) const {
    return WordPuzzles::FindLanguage(Languages(), code);
}

const WordPuzzles::Language* GameController::CurrentLanguage() const {
    for (const auto& language : Languages()) {
        if (language.LanguageCode == CurrentLanguageCode) return &language;
    }
    return Languages().empty() ? nullptr : &Languages().front();
}

std::string GameController::StartupLanguageCode() const {
    auto& store = services().Preferences();
    const std::string interfaceLanguage = services().Localization().Language();
    // The first launch plays in the interface language (the system's) when it can be played.
    std::string code = interfaceLanguage;
    std::string from = "the system language";
    if (store.HasKey(kLanguageKey)) {
        code = store.GetString(kLanguageKey, "");
        from = "the stored game language under '" + std::string(kLanguageKey) + "'";
    }
    if (IsPlayableLanguage(code)) return code;
    // An older build, a damaged store or a system language without packs: English still gives
    // the player a round.
    platform::Log::Warning("The language '" + code + "' (" + from +
                           ") is not one the game can play; using 'en' instead.");
    return "en";
}

bool GameController::IsPlayableLanguage(const std::string& code) const {
    const WordPuzzles::Language* language = GetLanguage(code);
    return language && platform::text::ToLower(language->LanguageCode) != "unknown" &&
           language->HasUI;
}

platform::Sequence GameController::LanguageSequence() {
    co_await platform::NextFrame();
    CurrentLanguageCode = StartupLanguageCode();
    if (!GetLanguage(CurrentLanguageCode) && !Languages().empty()) {
        platform::Log::Warning("The language '" + CurrentLanguageCode +
                               "' is not one the game knows; using '" +
                               Languages().front().LanguageCode + "'.");
        CurrentLanguageCode = Languages().front().LanguageCode;
    }
    SetLanguage(CurrentLanguageCode);
    UpdateBilingualIconsMainScreen();
    StartCoroutine(TimedStart());
    engine().Events().Send("GameScreen");
}

void GameController::StartListenLanguageChange() {
    auto& list = WordPuzzles::LanguageSelection::Shared();
    if (list.SetupFornormal) list.SetupFornormal();
    list.SelectedLanguage = CurrentLanguageCode;
    list.LanguageCodeSelected.Remove(this, "game");
    list.LanguageCodeSelected.Add(this, "game",
                                  [this](const std::string& code) { SetStartingLanguage(code); });
}

void GameController::StopListenLanguageChange() {
    WordPuzzles::LanguageSelection::Shared().LanguageCodeSelected.Remove(this, "game");
}

void GameController::SetStartingLanguage(const std::string& code) {
    StopListenLanguageChange();
    services().Preferences().SetBool("bHasSelectedLanguage", true);
    // Confirming the language already played keeps the round the player is in.
    if (platform::text::ToLower(code) == platform::text::ToLower(CurrentLanguageCode)) return;
    if (!IsPlayableLanguage(code)) {
        platform::Log::Warning("The language list chose '" + code +
                               "', which the game cannot play; the language stays '" +
                               CurrentLanguageCode + "'.");
        return;
    }
    SetLanguage(code);
    StartCoroutine(TimedStart());
}

platform::Sequence GameController::TimedStart() {
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    // The master level comes up from silence and the music starts.
    if (ZYR::AudioController::Exists()) {
        ZYR::AudioController::Instance()->StartFadeIn();
        ZYR::AudioController::Instance()->PlayMusic(_sounds._laMusica);
    }
    ZYR::AnalyticsController::CustomEvent("GameOpened", std::to_string(_gameRuns));
    co_await platform::NextFrame();
    // A player who owes the consent answers is asked (after the language, on a first launch).
    if (ZYR::ConsentController::NeedsAnswer()) ShowConsentForm();
    co_await platform::Wait(0.5);
    _startUpArrivalsDue = true;
    if (!_holdStartUpArrivals) OpenStartUpArrivals();
    co_await platform::Wait(0.1);
    _canSetThemeInitial = true;
    co_await platform::Wait(1.25);
    platform::OpacityGroup* overlay = _look._loadingOverlay;
    if (overlay->gameObject().ActiveSelf() && overlay->alpha >= 1) {
        platform::FadeTo(Tweens(), *overlay, 0, 0.5f)
            ->SetEase(platform::Ease::Linear)
            .OnComplete([overlay] { overlay->gameObject().SetActive(false); });
    }
}

void GameController::OpenStartUpArrivals() {
    // A link opened during start-up is played now.
    if (!_sentLinkGame.empty()) StartLinkGame(std::exchange(_sentLinkGame, {}));
    if (!_notificationOpened.empty()) {
        engine().Events().Send("NOT_Shop");
        _notificationOpened.clear();
    }
    _openIncomingLinkGames = true;
    ShowSaveProblem();
}

void GameController::HoldStartUpArrivals(bool hold) {
    _holdStartUpArrivals = hold;
    if (!hold && _startUpArrivalsDue) OpenStartUpArrivals();
}

void GameController::SetLanguage(const std::string& languageCode) {
    const WordPuzzles::Language* language = GetLanguage(languageCode);
    if (!language) {
        platform::Log::Warning("SetLanguage: the game knows no language '" + languageCode + "'.");
        return;
    }
    CurrentLanguageCode = languageCode;
    services().Preferences().SetString(kLanguageKey, languageCode);
    services().Localization().SetLanguage(platform::text::ToLower(languageCode));
    _game._levelsPuzzleManager->Init(languageCode);
    _game._generalPuzzleManager->Init(languageCode);
    StartNewLevel();
    ZYR::AnalyticsController::CustomEvent("SetLanguage_" + languageCode, languageCode);
    // The lock's wins label is the session's own text: it follows the new language too.
    UpdateExtraConentButton();
}

std::string GameController::RoundPuzzleText() const {
    return _currentLevel ? _currentLevel->Puzzle().Puzzle : std::string();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameController::OnApplicationQuit() {
    StartFreeCoinsComeBack();
    Save();
}

void GameController::ShowSaveProblem() {
    if (_saveProblemShown) return;
    std::string reason = services().Preferences().SaveProblem();
    if (reason.empty()) reason = services().Data().SaveProblem();
    if (reason.empty()) return;
    _saveProblemShown = true;
    platform::Log::Error("Progress cannot be saved: " + reason);
    if (!_view._saveProblemText) return;  // a scene without the card: the log line says it
    std::string line = services().Localization().Get("Save.CannotSave");
    if (line.find("{0}") != std::string::npos)
        line = platform::text::FormatNumbered(line, {reason});
    else
        line = "Your progress cannot be saved: " + reason;
    _view._saveProblemText->SetText(line);
    ShowPopup("SaveProblem");
}
