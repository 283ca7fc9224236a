/*
 * Moves text to and from SDL's clipboard, logging a failed write and giving no value when there is
 * no text.
 */
#include "platform/input/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> SdlClipboard::Text() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL allocated this text, so it is copied before being freed.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace platform
