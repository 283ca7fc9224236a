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
    // Green and red dark enough for words on white cards (at least 4.5:1).
    static constexpr platform::Color RightInk = platform::Color::Hex(0x2e7d32);
    static constexpr platform::Color WrongInk = platform::Color::Hex(0xb52b27);
    // The dimmed page behind popups and screens.
    static constexpr platform::Color Dim{0.12f, 0.1f, 0.08f, 0.45f};
    // Coins, stars and the chest's gold.
    static constexpr platform::Color CoinEdge = platform::Color::Hex(0xc98222);
    static constexpr platform::Color Gold = platform::Color::Hex(0xffd34d);
    static constexpr platform::Color Wood = platform::Color::Hex(0xb07a45);
    static constexpr platform::Color DarkWood = platform::Color::Hex(0x7a5130);
    // A button that cannot be used yet, and the pale track of a meter.
    static constexpr platform::Color Disabled = platform::Color::Hex(0xd8d2c8);
    static constexpr platform::Color Track = platform::Color::Hex(0xf1ebdf);
    // The ground of the stage and the grave's stone.
    static constexpr platform::Color Grass = platform::Color::Hex(0x9cc77a);
    static constexpr platform::Color Stone = platform::Color::Hex(0xc9c3b8);
    static constexpr platform::Color Mist = platform::Color::Hex(0x9a948c);
    // Secondary buttons (watch a video) and the confetti's extra colours.
    static constexpr platform::Color Video = platform::Color::Hex(0x2f6f9f);
    static constexpr platform::Color Pink = platform::Color::Hex(0xf07aa8);
    // The colour-blind-safe marks: sky blue for right (lighter on a found tile), orange for wrong.
    static constexpr platform::Color SafeRight = platform::Color::Hex(0x56b4e9);
    static constexpr platform::Color SafeFound = platform::Color::Hex(0xa9d6f3);
    static constexpr platform::Color SafeWrong = platform::Color::Hex(0xf0a830);
};

}  // namespace scene
