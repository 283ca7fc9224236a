#pragma once
// The editing and navigation keys the interface toolkit understands, whatever the back end that
// reads them. Letter keys are here only for their shortcuts (Ctrl+A, Ctrl+V, K for the pet);
// typed letters arrive as text.
#include <cstdint>

namespace platform {

enum class Key : int32_t {
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Enter,
    Tab,
    A,
    C,
    V,
    X,
    K,
};

// Held modifiers, as a bit set.
enum KeyModifier : unsigned {
    kModNone = 0,
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
};

}  // namespace platform
