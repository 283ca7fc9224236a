#pragma once
// What the frame loop asks of its input back end: the pending events, handed on as the game's
// own (presses, moves and releases at world points, mouse and touch alike; the wheel; typed and
// composed text; editing keys; the back key;
// the app's pause, resume and quit). The SDL input reads the window's events; the scripted input
// (headless runs, tests) plays a script, one step per frame.
#include <functional>
#include <string>

#include "platform/scene/Math.h"
#include "platform/ui/Key.h"

namespace platform {

class Renderer;

struct InputHandlers {
    std::function<void(Vec2)> pointerDown;
    std::function<void(Vec2)> pointerUp;
    std::function<void(Vec2)> pointerMove;   // while pressed or not
    std::function<void(Vec2, float)> wheel;  // at the pointer; notches, positive away (up)
    std::function<void(const std::string&)> textTyped;  // UTF-8, as typed (accents included)
    // The input method's text being composed (SDL's editing event): the text, its own caret
    // and selection length in code points. An empty text ends the composition.
    std::function<void(const std::string&, int start, int length)> textEditing;
    // An editing or navigation key pressed (repeats included), with the held modifiers.
    std::function<void(Key, unsigned modifiers)> key;
    std::function<void()> back;       // Escape, or the phone's back key
    std::function<void(bool)> pause;  // minimised / restored
    std::function<void()> quit;
    std::function<void()> redraw;  // the window was uncovered or resized
};

class Input {
public:
    virtual ~Input() = default;
    // Typed text arrives after this (letters typed on the keyboard).
    virtual void StartTextInput() = 0;
    // Handles every pending event, mapping window points through the renderer's last frame;
    // returns false once the app was asked to quit.
    virtual bool Poll(const Renderer& renderer, const InputHandlers& handlers) = 0;

protected:
    Input() = default;
};

}  // namespace platform
