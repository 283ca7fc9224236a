#pragma once
// Reads SDL's events and hands them on as the game's own: presses and releases at world points
// (mouse and touch alike), typed text, the back key, and the app's pause, resume and quit.
#include <functional>
#include <string>

#include "platform/scene/Math.h"

namespace platform {

class SdlRenderer;

struct InputHandlers {
    std::function<void(Vec2)> pointerDown;
    std::function<void(Vec2)> pointerUp;
    std::function<void(const std::string&)> textTyped;  // UTF-8, as typed (accents included)
    std::function<void()> back;                         // Escape, or the phone's back key
    std::function<void(bool)> pause;                    // minimised / restored
    std::function<void()> quit;
    std::function<void()> redraw;  // the window was uncovered or resized
};

class SdlInput {
public:
    SdlInput();
    // Typed text arrives after this (letters typed on the keyboard).
    void StartTextInput();
    // Handles every pending event; returns false once the app was asked to quit.
    bool Poll(const SdlRenderer& renderer, const InputHandlers& handlers);

private:
    bool _quit = false;
    bool _textInput = false;
};

}  // namespace platform
