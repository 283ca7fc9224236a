#include "app/WindowedGame.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/AnswerFile.h"
#include "app/GameServices.h"
#include "framework/LoadingScene.h"
#include "framework/OptionsController.h"
#include "framework/UIController.h"
#include "framework/UserController.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/TapRouter.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/Level.h"
#include "session/GameController.h"

namespace app {
namespace {

constexpr int kRenderInterval = 2;

// True when the object's centre is inside what the camera shows.
bool OnScreen(platform::Engine& engine, const platform::SceneObject& object) {
    auto* camera = engine.FindObjectOfType<platform::Camera>();
    if (!camera) return false;
    const platform::Vec2 c = camera->transform().Position();
    const platform::Vec2 p = object.transform().Position();
    return std::fabs(p.x - c.x) <= camera->viewSize.x / 2 &&
           std::fabs(p.y - c.y) <= camera->viewSize.y / 2;
}

}  // namespace

WindowedGame::WindowedGame(platform::Engine& engine, GameServices& services, const Options& options)
    : _engine(engine), _services(services), _options(options), _answers(options.answerFile) {}

void WindowedGame::Pause(bool paused) {
    // The scene's pause calls first: the game writes its state, then the profile is saved.
    _engine.Pause(paused);
    ZYR::OptionsController::OnPauseChanged(paused);
    ZYR::UserController::OnPauseChanged(paused);
    _services.SetInForeground(!paused);
}

void WindowedGame::Quit() {
    // Once: the scene's quit calls schedule reminders and write the profile.
    if (_quitCalled) return;
    _quitCalled = true;
    _engine.Quit();
}

void WindowedGame::TypeOnKeyboard(const std::string& text) {
    platform::SceneObject* object = _engine.Find("Main/GameView/Keyboard");
    if (!object || !OnScreen(_engine, *object)) return;  // typing on the menu plays nothing
    auto* keyboard = object->GetComponent<WordPuzzles::KeyboardComponent>();
    if (!keyboard) return;
    for (const std::string& c : platform::text::SplitCodePoints(text))
        keyboard->Type(c);
}

void WindowedGame::Back() {
    // In a round the back key leaves for the menu; on the menu it closes the top screen.
    platform::SceneObject* back = _engine.Find("Main/GameView/BackButton");
    if (back && OnScreen(_engine, *back)) {
        if (auto* button = back->GetComponent<platform::Button>()) button->Click();
    } else if (ZYR::UIController::Exists()) {
        ZYR::UIController::Instance()->ReportEscPressed();
    }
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
    handlers.pointerDown = [&](platform::Vec2 at) { taps.PointerDown(at); };
    handlers.pointerUp = [&](platform::Vec2 at) { taps.PointerUp(at); };
    handlers.pointerMove = [&](platform::Vec2 at) { taps.PointerMove(at); };
    handlers.wheel = [&](platform::Vec2 at, float notches) { taps.Wheel(at, notches); };
    // A text input or list with the focus takes the keyboard before the game does.
    handlers.textEditing = [&](const std::string& text, int start, int) {
        platform::KeyRouter::Composition(_engine, text, start);
    };
    handlers.key = [&](platform::Key key, unsigned modifiers) {
        if (platform::KeyRouter::KeyPress(_engine, key, modifiers)) return;
    };
    // An advertisement covers the game: keys must not play the round underneath it. Taps need
    // no gate, the ad's panel takes every one of them.
    // A key on the loading screen skips its wait and plays nothing.
    handlers.textTyped = [&](const std::string& text) {
        if (platform::KeyRouter::Text(_engine, text)) return;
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
        // The figure that matters to a player: when the main view is first on screen.
        if ((frame++ % kRenderInterval == 0 || arrived) && renderer.Render(_engine) && !reported &&
            _engine.FindScene("Main")) {
            reported = true;
            input.StartTextInput();
            ReportFirstFrame();
        }
        pacer.EndFrame();
    }
    // The loop also ends on the engine's RequestQuit, which runs no quit calls of its own.
    Quit();
    return 0;
}

}  // namespace app
