/*
 * Plays a script through the handlers, one step per Poll, then calls quit once and returns false
 * from there on.
 */
#include "platform/input/ScriptedInput.h"

#include <utility>

namespace platform {

ScriptedInput::ScriptedInput(int quitAtFrame, Step step)
    : _quitAtFrame(quitAtFrame), _step(std::move(step)) {}

void ScriptedInput::StartTextInput() {
    // The frame being played is the last one polled.
    if (_textInputStartedAt < 0) _textInputStartedAt = _frame - 1;
}

bool ScriptedInput::Poll(const Renderer&, const InputHandlers& handlers) {
    // With a limit of 3, frames 0, 1 and 2 play and the fourth Poll quits.
    if (_frame >= _quitAtFrame) {
        if (!_quit && handlers.quit) handlers.quit();
        _quit = true;
        return false;
    }
    if (_step) _step(_frame, handlers);
    ++_frame;
    return true;
}

}  // namespace platform
