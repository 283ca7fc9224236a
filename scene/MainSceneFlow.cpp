#include "scene/MainSceneFlow.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTweens.h"
#include "puzzles/LetterDisplayComponent.h"
#include "scene/CategoryScreen.h"
#include "scene/FigurePose.h"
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
    _parts.camera->clearColor = theme.paper;
    _parts.playButton->color = theme.accent;
    _parts.cluePanel->color = theme.panel;
}

void MainSceneFlow::Awake() {
    // A wiring mistake is named, never a part of the flow silently switched off.
    auto need = [](const void* part, const char* name) {
        if (!part) platform::Log::Error(std::string("MainSceneFlow: the scene gave no ") + name);
    };
    need(_parts.game, "game");
    need(_parts.hearts, "hearts");
    need(_parts.camera, "camera");
    need(_parts.playButton, "playButton");
    need(_parts.cluePanel, "cluePanel");
    need(_parts.keyboard, "keyboard");
    need(_parts.puzzleGrid, "puzzleGrid");
    need(_parts.defeatPose, "defeatPose");
    if (!_parts.prepareSounds) need(nullptr, "prepareSounds");
    if (_parts.coinCounts.empty()) need(nullptr, "coinCounts");
    if (_parts.playHud.empty()) need(nullptr, "playHud");
}

void MainSceneFlow::Start() {
    StartCoroutine(PrepareSoundsSoon());
}

platform::Sequence MainSceneFlow::PrepareSoundsSoon() {
    co_await platform::NextFrame();
    _parts.prepareSounds();
}

void MainSceneFlow::OnEnable() {
    engine().Events().Listen(this, [this](const platform::GameEvent& e) { OnMessage(e); });
    _parts.game->Revived.Add(this, [this] { OnRevived(); });
}

void MainSceneFlow::OnDisable() {
    engine().Events().StopListening(this);
    _parts.game->Revived.Remove(this);
}

void MainSceneFlow::OnMessage(const platform::GameEvent& event) {
    if (event.name == "LETTER_RIGHT") {
        _parts.hearts->Emit(3);
    } else if (event.name == "Theme_A") {
        ApplyTheme(0);
    } else if (event.name == "Theme_B") {
        ApplyTheme(1);
    } else if (event.name == "Theme_C") {
        ApplyTheme(2);
    } else if (event.name == "victory") {
        SetPlayInput(false);
        ShowScreen("chest");
    } else if (event.name == "DEFEAT") {
        SetPlayInput(false);
    } else if (event.name == "defeat") {
        ShowScreen("defeat");
    } else if (event.name == "victorycleared") {
        // A new round has been laid out behind the scenery, its letters still faded out.
        _parts.puzzleGrid->OnShowTimed();
        SetPlayInput(true);
    } else if (event.name == "victorycleared_custom") {
        SetPlayInput(true);
    } else if (event.name == "victorycleared_category") {
        SetPlayInput(true);
        ReturnToCategories();
    } else if (event.name == "NOT_Shop") {
        ShowScreen("shop");
    } else if (event.name == "open_category_main") {
        ShowScreen(CategoryScreen::kScreenId);
    }
}

void MainSceneFlow::ReturnToCategories() {
    // A lost round's defeat screen is still up: its "Next game" clears the round again.
    if (!ZYR::UIController::Exists() ||
        GameController::GameType != GameController::GameTypes::Game_Category)
        return;
    ZYR::UIController& ui = *ZYR::UIController::Instance();
    if (const ZYR::UIScreen* defeat = ui.GetScreenInfo("defeat"); defeat && defeat->ActiveScreen)
        return;
    // The list comes back on the category and the row just played.
    if (ui.GameCanvas && ui.GameCanvas->interactable) {
        _parts.game->GameLevelDown();
        ui.FadeMainCanvas(false);
    }
    ShowScreen(CategoryScreen::kScreenId);
}

void MainSceneFlow::OnRevived() {
    if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("defeat");
    if (_parts.defeatPose->isActiveAndEnabled()) _parts.defeatPose->Cheer();
    SetPlayInput(true);
}

void MainSceneFlow::ShowScreen(const std::string& id) {
    if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Show(id);
}

void MainSceneFlow::SetPlayInput(bool on) {
    if (auto* group = _parts.keyboard->GetComponent<platform::OpacityGroup>())
        group->interactable = on;
    for (platform::OpacityGroup* group : _parts.playHud) {
        Tweens().Kill(group);
        platform::FadeTo(Tweens(), *group, on ? 1.0f : 0.0f, 0.25f);
    }
}

void MainSceneFlow::Update() {
    // The coin labels follow the number the game shows as it counts, written again only when
    // the number or the language changed: formatting a number costs more than the whole frame.
    const int coins = _parts.game->DisplayCoins();
    const std::string& language = services().Localization().Language();
    if (coins != _shownCoins || language != _shownCoinsLanguage) {
        _shownCoins = coins;
        _shownCoinsLanguage = language;
        _shownCoinsText = platform::text::FormatInteger(coins, language);
    }
    for (platform::Label* count : _parts.coinCounts) {
        if (count->Text() != _shownCoinsText) count->SetText(_shownCoinsText);
    }
    // A win shows as a shower of hearts while the tiles light up one by one.
    const bool winning = GameController::GameState == GameController::GameStates::Victory;
    if (winning && !_wasWinning) _parts.hearts->Emit(26);
    _wasWinning = winning;
}

}  // namespace scene
