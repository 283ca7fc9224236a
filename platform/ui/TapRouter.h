#pragma once
// Turns presses, moves and releases at world points into what they mean to the interface: a tap
// is a press and a release on the same button, so sliding off a key cancels it; a press that
// moves further than a few units inside a list drags the list instead (and clicks nothing); a
// press on a text input gives it the keyboard, a press elsewhere takes the keyboard from it. The
// wheel scrolls the list under the pointer.
#include "platform/scene/Math.h"

namespace platform {

class Button;
class Engine;
class RecyclingListView;

class TapRouter {
public:
    explicit TapRouter(Engine& engine) : _engine(engine) {}
    void PointerDown(Vec2 world);
    void PointerMove(Vec2 world);
    // Returns the button that was clicked, or nullptr.
    Button* PointerUp(Vec2 world);
    // Notches of the wheel at a world point; positive turns it away from the player (up).
    void Wheel(Vec2 world, float notches);
    Button* Pressed() const { return _pressed; }
    bool Dragging() const { return _dragging; }

private:
    Engine& _engine;
    Button* _pressed = nullptr;
    RecyclingListView* _list = nullptr;  // under the press; a drag scrolls it
    Vec2 _downAt;
    bool _down = false;
    bool _dragging = false;
};

}  // namespace platform
