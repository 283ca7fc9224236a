#pragma once
// Plays the game in a window: 60 frames a second of logic, the scene drawn every second frame,
// mouse, touch and keyboard input, the due notifications, and the window's pause, resume and quit.
#include <string>

#include "app/CommandLine.h"

namespace platform {
class Engine;
}

namespace app {

class GameServices;

class WindowedGame {
public:
    WindowedGame(platform::Engine& engine, GameServices& services, const Options& options);
    // Runs until the window is closed (or SIGINT or SIGTERM, which SDL turns into a close);
    // returns the process exit code. The engine's quit calls have run when it returns.
    int Run();

private:
    void TypeOnKeyboard(const std::string& text);
    void Back();
    void WriteAnswerIfChanged();
    void ReportFirstFrame();
    void Pause(bool paused);
    void Quit();

    platform::Engine& _engine;
    GameServices& _services;
    Options _options;
    std::string _lastAnswer;
    bool _quitCalled = false;
};

}  // namespace app
