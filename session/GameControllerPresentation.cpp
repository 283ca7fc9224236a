// Presentation switches: the main-menu layout, the camera filter, the interface theme, the colour
// of the hearts and the background.
#include "framework/audio/AudioController.h"
#include "framework/audio/OptionsController.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "session/GameController.h"

namespace {

void ShowLayout(platform::OpacityGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

}  // namespace

void GameController::SetMainUI() {
    ShowLayout(*_look._mainUI_A, _tunables._mainUI_ID != 1);
    ShowLayout(*_look._mainUI_B, _tunables._mainUI_ID == 1);
}

void GameController::SetFilterType() {
    struct Look {
        const char* name;
        bool on;
        float blend;
    };
    // The blend is the share of the unfiltered picture; the last type switches the filter off.
    static constexpr Look kLooks[] = {{"Type A", true, 0.657f},
                                      {"Type A - Modified", true, 0.25f},
                                      {"Type A - No Color", true, 1.0f},
                                      {"Type: No Filter", false, 0.0f}};
    if (_filterType < 0 || _filterType > 3) return;
    const Look& look = kLooks[_filterType];
    _look._shaderType->SetText(look.name);
    _look._cameraFilter->active = look.on;
    if (look.on) {
        _look._cameraFilter->blend = look.blend;
        _look._cameraFilter->type = _filterType + 1;
        _look._cameraFilter->colorize = _filterType != 2;
    }
}

void GameController::OnToggleCameraFilter() {
    _filterChanged = true;
    _filterType = _filterType + 1 > 3 ? 0 : _filterType + 1;
    SetFilterType();
    SaveProgress(false);  // a player's choice is kept at once, not at the next pause
}

void GameController::SetTheme(int index) {
    engine().Events().Send(index == 2 ? "Theme_C" : index == 1 ? "Theme_B" : "Theme_A");
}

void GameController::UpdateThemeLate() {
    if (_canSetThemeInitial) {
        SetTheme(UITheme_);
    } else {
        Invoke("UpdateThemeLate", 1.0, [this] { UpdateThemeLate(); });
    }
}

void GameController::OnSetTheme() {
    _uiThemeChanged = true;
}

void GameController::OnToggleTheme() {
    // Warm paper, evening, cool blue, and round again.
    UITheme_ = UITheme_ == 1 ? 2 : UITheme_ == 2 ? 0 : 1;
    _themeChosen = true;
    SetTheme(UITheme_);
    OnSetTheme();
    SaveProgress(false);
}

void GameController::SetHeartColor(const std::string& color) {
    if (color == "rainbow") {
        StartCoroutine(RainbowCycle());
        return;
    }
    platform::Color c{1, 0, 0.92941177f, 1};  // pink, also for a name the game does not know
    if (color == "black") c = {0, 0, 0, 1};
    if (color == "yellow") c = {1, 0.92156863f, 0.015686275f, 1};
    if (color == "red") c = {1, 0, 0, 1};
    _look._heartsVFX->startColor = c;
}

platform::Sequence GameController::RainbowCycle() {
    static constexpr platform::Color kCycle[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    platform::ParticleEffect* hearts = _look._heartsVFX;
    hearts->startColor = kCycle[0];
    for (size_t next = 1;; next = (next + 1) % 3) {
        Tweens().To<platform::Color>(
            hearts, [hearts] { return hearts->startColor; },
            [hearts](const platform::Color& c) { hearts->startColor = c; }, kCycle[next], 1.0f,
            platform::Color::Lerp);
        co_await platform::Wait(1.0);
    }
}

void GameController::SetBackground(const std::string& bg) {
    if (bg != "sky" && bg != "mountains") return;
    _look._background_A->SetActive(bg == "sky");
    _look._background_B->SetActive(bg == "mountains");
}

void GameController::ToggleBackground() {
    // Sky, then mountains, then sky again; a name the game does not know counts as sky.
    _currentBackground = _currentBackground == "mountains" ? "sky" : "mountains";
    SetBackground(_currentBackground);
    _bgChanged = true;
    SaveProgress(false);
}

namespace {

void ShowIcons(platform::SceneObject* on, platform::SceneObject* off, bool bOn) {
    on->SetActive(bOn);
    off->SetActive(!bOn);
}

}  // namespace

// The switches go through the options, which keep the volumes across launches.
void GameController::SetSound(bool bOn) {
    if (ZYR::AudioController::Exists()) ZYR::OptionsController::SetSFXVolume(bOn ? 1.0f : 0.0f);
    ShowIcons(_look._soundOnIcon, _look._soundOffIcon, bOn);
}

void GameController::SetMusic(bool bOn) {
    if (ZYR::AudioController::Exists()) ZYR::OptionsController::SetMusicVolume(bOn ? 1.0f : 0.0f);
    ShowIcons(_look._musicOnIcon, _look._musicOffIcon, bOn);
}

void GameController::OnSoundButton() {
    const float volume =
        ZYR::AudioController::Exists() ? ZYR::AudioController::Instance()->VolumeSFX : 1.0f;
    SetSound(volume <= 0);
    KeepSwitches();
}

void GameController::OnMusicButton() {
    const float volume =
        ZYR::AudioController::Exists() ? ZYR::AudioController::Instance()->VolumeMusic : 1.0f;
    SetMusic(volume <= 0);
    KeepSwitches();
}

void GameController::KeepSwitches() {
    // The volumes, and the launch count with them: the first launch starts the music off, so a
    // player who turned it on must not look like a first launch after a kill.
    if (ZYR::AudioController::Exists()) ZYR::OptionsController::Save();
    SaveProgress(false);
}
