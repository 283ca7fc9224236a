/*
 * Looks up the focused element afresh for every event; text and composition count as taken
 * whenever a text input has the focus, even if it keeps none of the characters.
 */
#include "platform/ui/KeyRouter.h"

#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"

namespace platform {

bool KeyRouter::Text(Engine& engine, const std::string& text) {
    TextInput* input = TextInput::Focused(engine);
    if (!input) return false;
    input->Type(text);
    return true;
}

bool KeyRouter::Composition(Engine& engine, const std::string& text, int cursor) {
    TextInput* input = TextInput::Focused(engine);
    if (!input) return false;
    input->SetComposition(text, cursor);
    return true;
}

bool KeyRouter::KeyPress(Engine& engine, Key key, unsigned modifiers) {
    // The input's answer is final: a key it refuses is not offered to a list.
    if (TextInput* input = TextInput::Focused(engine)) return input->KeyPress(key, modifiers);
    if (RecyclingListView* list = RecyclingListView::Focused(engine))
        return list->KeyPress(key, modifiers);
    return false;
}

}  // namespace platform
