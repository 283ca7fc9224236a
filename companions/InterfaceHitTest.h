#pragma once
// What the pet asks of the interface: whether a window pixel lands on an element of it (a
// button, a key, a letter tile), so that it can keep out from behind them.
#include "platform/scene/Math.h"

namespace companions {

class InterfaceHitTest {
public:
    virtual ~InterfaceHitTest() = default;
    virtual bool Lists(platform::Vec2 pixel) const = 0;
};

}  // namespace companions
