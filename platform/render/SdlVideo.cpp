#include "platform/render/SdlVideo.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

SdlVideo::SdlVideo() {
    _ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!_ok) Log::Error(std::string("The window system could not start: ") + SDL_GetError());
    if (_ok) SDL_DisableScreenSaver();  // the screen stays awake while the game runs
}

SdlVideo::~SdlVideo() {
    if (_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform
