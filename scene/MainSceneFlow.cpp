#include "scene/MainSceneFlow.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/ui/GameEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/Palette.h"
#include "session/GameController.h"

namespace scene {

MainSceneFlow::Theme MainSceneFlow::ThemeFor(int index) {
    switch (index) {
        case 0:  // cool blue paper
            return {platform::Color::Hex(0xeef4f8), platform::Color::Hex(0x4a90c2),
                    platform::Color::Hex(0xffffff)};
        case 2:  // evening
            return {platform::Color::Hex(0xf3ece6), platform::Color::Hex(0xc2577a),
                    platform::Color::Hex(0xfffaf5)};
        default:  // warm paper
            return {Palette::Paper, Palette::Accent, Palette::Card};
    }
}

void MainSceneFlow::ApplyTheme(int index) {
    const Theme theme = ThemeFor(index);
    if (_camera) _camera->clearColor = theme.paper;
    if (_playButton) _playButton->color = theme.accent;
    if (_cluePanel) _cluePanel->color = theme.panel;
}

void MainSceneFlow::Start() {
    if (_prepareSounds) StartCoroutine(PrepareSoundsSoon());
}

platform::Sequence MainSceneFlow::PrepareSoundsSoon() {
    co_await platform::NextFrame();
    _prepareSounds();
}

void MainSceneFlow::OnEnable() {
    engine().Events().Listen(this, [this](const platform::GameEvent& e) { OnMessage(e); });
}

void MainSceneFlow::OnDisable() {
    engine().Events().StopListening(this);
}

void MainSceneFlow::OnMessage(const platform::GameEvent& event) {
    if (event.name == "LETTER_RIGHT") {
        if (_hearts) _hearts->Emit(3);
    } else if (event.name == "Theme_A") {
        ApplyTheme(0);
    } else if (event.name == "Theme_B") {
        ApplyTheme(1);
    } else if (event.name == "Theme_C") {
        ApplyTheme(2);
    }
}

void MainSceneFlow::Update() {
    // A win shows as a shower of hearts while the tiles light up one by one.
    if (_game && _coinCount) {
        const std::string shown = std::to_string(_game->DisplayCoins);
        if (_coinCount->Text() != shown) _coinCount->SetText(shown);
    }
    const bool winning = GameController::GameState == GameController::GameStates::Victory;
    if (winning && !_wasWinning && _hearts) _hearts->Emit(26);
    _wasWinning = winning;
}

}  // namespace scene
