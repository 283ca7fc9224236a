#pragma once
// The input of headless runs and tests: each Poll is one frame and plays that frame's step of a
// script (tap, type, press back, pause...) through the handlers; from `quitAtFrame` on, the app is
// asked to quit. It notes the frame on which text input was started.
#include <functional>

#include "platform/input/Input.h"

namespace platform {

class ScriptedInput : public Input {
public:
    // One frame of the script: the frame's number (from 0) and the loop's handlers.
    using Step = std::function<void(int frame, const InputHandlers& handlers)>;

    ScriptedInput(int quitAtFrame, Step step = {});

    void StartTextInput() override;
    bool Poll(const Renderer& renderer, const InputHandlers& handlers) override;

    // Frames polled so far.
    int Frame() const { return _frame; }
    // The frame during which text input was started; -1 while it has not been.
    int TextInputStartedAt() const { return _textInputStartedAt; }

private:
    int _quitAtFrame;
    Step _step;
    int _frame = 0;
    int _textInputStartedAt = -1;
    bool _quit = false;
};

}  // namespace platform
