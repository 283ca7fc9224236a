// The SDL half of WindowedGame: opens the window and hands its renderer and input, with a pacer
// on the steady clock, to the frame loop in WindowedGame.cpp. Only the executable links it.
#include <SDL.h>

#include "app/WindowedGame.h"
#include "platform/core/SteadyFramePacer.h"
#include "platform/input/SdlInput.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SdlVideo.h"

namespace app {

int WindowedGame::Run() {
    platform::SdlVideo video;
    if (!video.Ok()) return 1;
    platform::WindowOptions window;
    window.width = _options.windowWidth;
    window.height = _options.windowHeight;
    platform::SdlRenderer renderer(window);
    if (!renderer.Ok()) return 1;
    platform::SdlInput input;
    platform::SteadyFramePacer pacer(1.0 / 60.0);
    _raise = [&renderer] {
        SDL_RestoreWindow(renderer.Window());
        SDL_RaiseWindow(renderer.Window());
    };
    const int code = Run(renderer, input, pacer);
    _raise = nullptr;
    return code;
}

}  // namespace app
