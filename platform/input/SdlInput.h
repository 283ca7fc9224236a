#pragma once
// Reads SDL's events and hands them on as the game's own: presses and releases at world points
// (mouse and touch alike), moves and the wheel, typed and composed text, editing keys, the back
// key, and the app's pause, resume and quit.
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace platform {

class SdlInput : public Input {
public:
    SdlInput();
    void StartTextInput() override;
    bool Poll(const Renderer& renderer, const InputHandlers& handlers) override;

private:
    bool _quit = false;
    bool _textInput = false;
    ScreenRect _caretRect{};
};

}  // namespace platform
