#pragma once
// Hands the keyboard to the interface element that has the focus: typed text, the input method's
// composition and editing keys go to the focused text input, navigation keys to the focused list.
// Each returns true when the element took it, so the window can send the rest to the game.
#include <string>

#include "platform/ui/Key.h"

namespace platform {

class Engine;

class KeyRouter {
public:
    static bool Text(Engine& engine, const std::string& text);
    static bool Composition(Engine& engine, const std::string& text, int cursor);
    static bool KeyPress(Engine& engine, Key key, unsigned modifiers);
};

}  // namespace platform
