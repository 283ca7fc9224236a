#pragma once
// Turns presses and releases at world points into button clicks: a tap is a press and a release
// on the same button, so sliding off a key cancels it.
#include "platform/scene/Math.h"

namespace platform {

class Button;
class Engine;

class TapRouter {
public:
    explicit TapRouter(Engine& engine) : _engine(engine) {}
    void PointerDown(Vec2 world);
    // Returns the button that was clicked, or nullptr.
    Button* PointerUp(Vec2 world);
    Button* Pressed() const { return _pressed; }

private:
    Engine& _engine;
    Button* _pressed = nullptr;
};

}  // namespace platform
