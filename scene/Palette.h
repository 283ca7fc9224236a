#pragma once
// The colours of the game's paper-and-pencil look.
#include "platform/scene/Math.h"

namespace scene {

struct Palette {
    static constexpr platform::Color Paper = platform::Color::Hex(0xfdf8ec);
    static constexpr platform::Color Ink = platform::Color::Hex(0x2f2a26);
    static constexpr platform::Color Pencil = platform::Color::Hex(0x4a4540);
    static constexpr platform::Color SoftInk = platform::Color::Hex(0x7a7068);
    static constexpr platform::Color Sky = platform::Color::Hex(0xcfe8f7);
    static constexpr platform::Color Card = platform::Color::Hex(0xffffff);
    static constexpr platform::Color Key = platform::Color::Hex(0xfffdf6);
    static constexpr platform::Color Accent = platform::Color::Hex(0xf4a63a);
    static constexpr platform::Color Right = platform::Color::Hex(0x5cb85c);
    static constexpr platform::Color Wrong = platform::Color::Hex(0xd9534f);
    static constexpr platform::Color Found = platform::Color::Hex(0x8fd18f);
    static constexpr platform::Color FoundFinal = platform::Color::Hex(0x5cb85c);
    static constexpr platform::Color Missed = platform::Color::Hex(0xef8a86);
};

}  // namespace scene
