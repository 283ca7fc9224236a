// The remote settings and what they switch that is not a look of its own: the rating prompt and
// the cross-promotion button.
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "services/RemoteSettingsService.h"
#include "session/GameController.h"
#include "session/RemoteValues.h"

void GameController::InitRemotesettings() {
    ZYR::RemoteSettingsService* service = ZYR::RemoteSettingsService::Current();
    if (!service) return;  // a run without the service keeps its defaults
    service->Completed.Add(this, [this](bool fromServer, bool changed, int status) {
        HandleRemoteSettings(fromServer, changed, status);
    });
    service->Fetch(engine().GetScheduler());
}

void GameController::HandleRemoteSettings(bool wasUpdatedFromServer, bool /*settingsChanged*/,
                                          int /*serverResponse*/) {
    if (!wasUpdatedFromServer || remoteSettingsUpdated) return;
    remoteSettingsUpdated = true;
    const ZYR::RemoteSettingsService* service = ZYR::RemoteSettingsService::Current();
    if (!service) return;
    session::RemoteValues current;
    current.tunables = _tunables;
    current.sudokuActive = _sudokuActive;
    current.filterType = _filterType;
    current.currentBackground = _currentBackground;
    current.uiTheme = UITheme_;
    const session::RemoteValues remote = session::ReadRemoteValues(service->Document(), current);
    platform::Log::Info("remote settings: applied");

    SetTunables(remote.tunables);
    _sudokuActive = remote.sudokuActive;
    if (_look._player_Mask) _look._player_Mask->SetActive(remote.showMask);
    SetMainUI();
    if (!_filterChanged) {
        _filterType = remote.filterType;
        SetFilterType();
    }
    if (!_bgChanged) _currentBackground = remote.currentBackground;
    // A theme the player picked in the settings is theirs, as a filter or background they
    // changed is (the document would otherwise undo it at every launch).
    if (!_themeChosen && remote.uiTheme != UITheme_) {
        UITheme_ = remote.uiTheme;
        if (_canSetThemeInitial)
            SetTheme(UITheme_);
        else
            Invoke("UpdateThemeLate", 1.0, [this] { UpdateThemeLate(); });
        _uiThemeChanged = true;
    }
    SetHeartColor(remote.heartColor);
    SetBackground(_currentBackground);
    // SetTunables has refreshed the ad-coins label, which keeps following language changes.
    SetSudokuButton();
}

void GameController::SetSudokuButton() {
    if (_look._sudokuButton) _look._sudokuButton->SetActive(_sudokuActive);
}

void GameController::OnSudoku() {
    engine().Events().Send("open_cross_promotion");
}

void GameController::OpenAppRating(bool bForce) {
    platform::Log::Debug(std::string("OpenAppRating bForce: ") + (bForce ? "True" : "False"));
    if (bForce) {
        engine().Events().Send("settings_rate");
        return;
    }
    // A desktop has no in-app rating request of its own; our card stands in for it, asked as
    // sparingly as a phone would: once a run at most, never again once the player said yes.
    if (_ratingAskedThisRun || services().Preferences().GetBool(kRatedKey, false)) return;
    _ratingAskedThisRun = true;
    ShowPopup(kRatingPopup);
}

void GameController::OpenAppRatingForced() {
    OpenAppRating(true);
}

void GameController::OnRatingAnswer(bool accepted) {
    HidePopup(kRatingPopup);
    if (!accepted) return;
    services().Preferences().SetBool(kRatedKey, true);
    engine().Events().Send("settings_rate");
}
