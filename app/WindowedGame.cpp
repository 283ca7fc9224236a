#include "app/WindowedGame.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/AnswerFile.h"
#include "app/GameServices.h"
#include "companions/PetController.h"
#include "framework/screens/LoadingScene.h"
#include "framework/screens/UIController.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Clipboard.h"
#include "platform/storage/DataFolder.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/TapRouter.h"
#include "platform/ui/TextInput.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/Level.h"
#include "scene/PlayerKeys.h"
#include "services/BrindlewoodComponent.h"
#include "session/GameController.h"

namespace app {
namespace {

constexpr int kRenderInterval = 2;

}  // namespace

WindowedGame::WindowedGame(platform::Engine& engine, GameServices& services, const Options& options)
    : _engine(engine), _services(services), _options(options), _answers(options.answerFile) {}

void WindowedGame::Pause(bool paused) {
    // The scene's pause calls first: the game writes its state, then the services boot has the
    // options and the profile saved.
    _engine.Pause(paused);
    if (ZYR::BrindlewoodComponent::Exists())
        ZYR::BrindlewoodComponent::Instance()->AppPauseChanged(paused);
    _services.SetInForeground(!paused);
}

void WindowedGame::Quit() {
    // Once: the scene's quit calls schedule reminders and write the profile.
    if (_quitCalled) return;
    _quitCalled = true;
    _engine.Quit();
}

void WindowedGame::TypeOnKeyboard(const std::string& text) {
    // The scene decides whether the round the player looks at takes the letters.
    if (auto* keys = _engine.FindObjectOfType<scene::PlayerKeys>()) keys->Type(text);
}

void WindowedGame::Back() {
    // The scene's back key: the top popup or screen first, then back through the screens.
    if (auto* keys = _engine.FindObjectOfType<scene::PlayerKeys>()) keys->Back();
}

void WindowedGame::KeyPressed(platform::Key key, unsigned modifiers) {
    using platform::Key;
    const bool moves = key == Key::Tab || key == Key::Left || key == Key::Right || key == Key::Up ||
                       key == Key::Down;
    // Enter or a move on the loading screen only skips its wait: it must not confirm a list
    // behind it.
    if ((key == Key::Enter || moves) && ZYR::LoadingScene::Skip(_engine)) return;
    // The ring's element first: a list that had the keyboard must not take Enter for a row the
    // ring is not on.
    if (key == Key::Enter && PressFocused()) return;
    // Once the ring is up it has the arrows (it scrolls a list it walks through), but for those
    // of a text input being edited; before, a list that was touched scrolls with them.
    const platform::FocusRing* ring = platform::FocusRing::Of(_engine);
    if (moves && ring && ring->Shown() && !platform::TextInput::Focused(_engine) &&
        MoveFocus(key, modifiers))
        return;
    if (platform::KeyRouter::KeyPress(_engine, key, modifiers)) return;
    if (moves && MoveFocus(key, modifiers)) return;
    // K: the pet looks again for a spot clear of the interface; the letter still types.
    if (key == Key::K && modifiers == platform::kModNone &&
        !platform::TextInput::Focused(_engine)) {
        if (auto* pet = _engine.FindObjectOfType<companions::PetController>()) pet->FindPetSpot();
    }
    // Ctrl+V: the clipboard goes into the input being edited, or else may be a shared link.
    if (key == Key::V && (modifiers & platform::kModCtrl) && _clipboard) {
        const std::optional<std::string> text = _clipboard->Text();
        if (!text || text->empty()) return;
        if (auto* input = platform::TextInput::Focused(_engine))
            input->Paste(*text);
        else
            OnPaste(*text);
    }
}

bool WindowedGame::MoveFocus(platform::Key key, unsigned modifiers) {
    using platform::FocusDirection;
    using platform::Key;
    platform::FocusRing* ring = platform::FocusRing::Of(_engine);
    if (!ring) return false;
    switch (key) {
        case Key::Tab:
            return ring->Step((modifiers & platform::kModShift) != 0);
        case Key::Left:
            return ring->Move(FocusDirection::Left);
        case Key::Right:
            return ring->Move(FocusDirection::Right);
        case Key::Up:
            return ring->Move(FocusDirection::Up);
        case Key::Down:
            return ring->Move(FocusDirection::Down);
        default:
            return false;
    }
}

bool WindowedGame::PressFocused() {
    platform::FocusRing* ring = platform::FocusRing::Of(_engine);
    return ring && ring->Press();
}

void WindowedGame::WirePet(const platform::Renderer& renderer) {
    // The pet's spot search projects through the window as it is at that moment, resized or not.
    auto* pet = _engine.FindObjectOfType<companions::PetController>();
    if (!pet) return;
    pet->SetScreenSize([&renderer] {
        const platform::PixelSize size = renderer.WindowSize();
        return platform::Vec2{static_cast<float>(size.width), static_cast<float>(size.height)};
    });
}

void WindowedGame::ReportFirstFrame() {
    // Wall-clock time, so that a measuring script can set it against the moment it launched us.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(now).count();
    char line[96];
    std::snprintf(line, sizeof line, "The first frame of the main view was drawn at %.6f.",
                  seconds);
    platform::Log::Info(line);
}

int WindowedGame::Run(platform::Renderer& renderer, platform::Input& input,
                      platform::FramePacer& pacer) {
    platform::TapRouter taps(_engine);
    platform::InputHandlers handlers;
    handlers.pointerDown = [&](platform::Vec2 at) {
        // A tap puts the keyboard's ring away: the player has the mouse or a finger in hand.
        if (auto* ring = platform::FocusRing::Of(_engine)) ring->Hide();
        taps.PointerDown(at);
    };
    handlers.pointerUp = [&](platform::Vec2 at) { taps.PointerUp(at); };
    handlers.pointerMove = [&](platform::Vec2 at) { taps.PointerMove(at); };
    handlers.wheel = [&](platform::Vec2 at, float notches) { taps.Wheel(at, notches); };
    // A text input or list with the focus takes the keyboard before the game does.
    handlers.textEditing = [&](const std::string& text, int start, int) {
        platform::KeyRouter::Composition(_engine, text, start);
    };
    handlers.key = [&](platform::Key key, unsigned modifiers) { KeyPressed(key, modifiers); };
    // An advertisement covers the game: keys must not play the round underneath it. Taps need
    // no gate, the ad's panel takes every one of them.
    // A key on the loading screen skips its wait and plays nothing.
    handlers.textTyped = [&](const std::string& text) {
        if (platform::KeyRouter::Text(_engine, text)) return;
        // Space arrives as text: a text input with the focus types it (above), else it presses.
        if (text == " " && PressFocused()) return;
        if (!ZYR::LoadingScene::Skip(_engine) && !_services.AdOnScreen()) TypeOnKeyboard(text);
    };
    handlers.back = [&] {
        if (!ZYR::LoadingScene::Skip(_engine) && !_services.AdOnScreen()) Back();
    };
    handlers.pause = [&](bool paused) { Pause(paused); };
    handlers.quit = [&] { Quit(); };
    handlers.redraw = [&] { renderer.Invalidate(); };

    long frame = 0;
    bool reported = false;
    size_t lastSceneCount = 0;
    while (input.Poll(renderer, handlers) && !_engine.QuitRequested()) {
        _engine.Tick(static_cast<float>(pacer.BeginFrame()));
        _services.Poll();
        _answers.Update();
        // Logic runs every frame and the scene is drawn every second one; a scene that has just
        // arrived is drawn at once, so the main view shows the moment it exists.
        const size_t scenes = _engine.Scenes().size();
        const bool arrived = scenes > lastSceneCount;
        lastSceneCount = scenes;
        if (arrived) WirePet(renderer);
        // The figure that matters to a player: when the main view is first on screen.
        if ((frame++ % kRenderInterval == 0 || arrived) && renderer.Render(_engine) && !reported &&
            _engine.FindScene("Main")) {
            reported = true;
            input.StartTextInput();
            ReportFirstFrame();
        }
        pacer.EndFrame();
    }
    // The renderer goes with the loop: the pet falls back to the page's size.
    if (auto* pet = _engine.FindObjectOfType<companions::PetController>()) pet->SetScreenSize({});
    // The loop also ends on the engine's RequestQuit, which runs no quit calls of its own.
    Quit();
    return 0;
}

}  // namespace app
