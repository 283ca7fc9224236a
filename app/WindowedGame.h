#pragma once
// Plays the game in a window: 60 frames a second of logic, the scene drawn every second frame,
// mouse, touch and keyboard input, the due notifications, and the window's pause, resume and quit.
//
// The frame loop runs over a renderer, an input and a pacer that it is handed, so tests drive
// the very same loop headless (null renderer, scripted input, fixed pacer). Split over two
// sources: WindowedGame.cpp holds the loop and knows no SDL; WindowedGameSdl.cpp opens the SDL
// window and hands its back ends to the loop.
#include <functional>
#include <string>

#include "app/AnswerFile.h"
#include "app/CommandLine.h"
#include "platform/ui/Key.h"

namespace platform {
class Clipboard;
class Engine;
class FramePacer;
class Input;
class Renderer;
}  // namespace platform

namespace app {

class GameServices;

class WindowedGame {
public:
    WindowedGame(platform::Engine& engine, GameServices& services, const Options& options);
    // Opens the window and runs until it is closed (or SIGINT or SIGTERM, which SDL turns into a
    // close); returns the process exit code. The engine's quit calls have run when it returns.
    int Run();
    // The frame loop over the given back ends, until the input reports a quit or the engine asks
    // for one; returns the process exit code, with the engine's quit calls run.
    int Run(platform::Renderer& renderer, platform::Input& input, platform::FramePacer& pacer);

    // Pasted text (Ctrl+V) that no text input took: a shared-puzzle link opens its puzzle.
    // `openLink` answers whether the text was a link it took.
    void SetLinkOpener(std::function<bool(const std::string& text)> openLink) {
        _openLink = std::move(openLink);
    }
    bool OnPaste(const std::string& text) { return _openLink && _openLink(text); }
    // Where Ctrl+V reads from: into the focused text input, or else to the link opener.
    void SetClipboard(platform::Clipboard* clipboard) { _clipboard = clipboard; }
    // Brings the window to the front (a second launch handed it a link); nothing without one.
    void RaiseWindow() {
        if (_raise) _raise();
    }

private:
    // An editing or navigation key: the loading screen's skip, the keyboard's ring, the focused
    // text input or list, the ring's moves, then the clipboard.
    void KeyPressed(platform::Key key, unsigned modifiers);
    // Tab and the arrows move the keyboard's ring; false when there is none or nothing to reach.
    bool MoveFocus(platform::Key key, unsigned modifiers);
    // Enter or Space on the ring's element; false when the ring is not up on one.
    bool PressFocused();
    void TypeOnKeyboard(const std::string& text);
    void Back();
    void ReportFirstFrame();
    // Hands the pet the window's size as the renderer reports it, once its scene is there.
    void WirePet(const platform::Renderer& renderer);
    void Pause(bool paused);
    void Quit();

    platform::Engine& _engine;
    GameServices& _services;
    Options _options;
    AnswerFile _answers;  // for automated tests only
    bool _quitCalled = false;
    std::function<bool(const std::string&)> _openLink;
    platform::Clipboard* _clipboard = nullptr;
    std::function<void()> _raise;  // set while the SDL window is open
};

}  // namespace app
