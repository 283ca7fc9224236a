#pragma once
// Plays the game in a window: 60 frames a second of logic, the scene drawn every second frame,
// mouse, touch and keyboard input, and the window's pause, resume and quit.
#include <string>

#include "app/CommandLine.h"

namespace platform {
class Engine;
}

namespace app {

class WindowedGame {
public:
    WindowedGame(platform::Engine& engine, const Options& options);
    // Runs until the window is closed; returns the process exit code.
    int Run();

private:
    void TypeOnKeyboard(const std::string& text);
    void Back();
    void WriteAnswerIfChanged();
    void ReportFirstFrame();

    platform::Engine& _engine;
    Options _options;
    std::string _lastAnswer;
};

}  // namespace app
