#include "platform/ui/TapRouter.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"

namespace platform {

void TapRouter::PointerDown(Vec2 world) {
    _pressed = HitTest(_engine, world);
}

Button* TapRouter::PointerUp(Vec2 world) {
    Button* pressed = _pressed;
    _pressed = nullptr;
    // The press may have been on a button that is gone or hidden by now: ask again.
    if (!pressed || HitTest(_engine, world) != pressed) return nullptr;
    return pressed->Click() ? pressed : nullptr;
}

}  // namespace platform
