#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/render/Renderer.h"

namespace platform {

void SdlInput::StartTextInput() {
    // Text input wakes the desktop's input method, which costs tens of milliseconds: it starts
    // once the first frame is on screen.
    if (!_textInput) SDL_StartTextInput();
    _textInput = true;
}

SdlInput::SdlInput() {
    SDL_StopTextInput();
    // A touch must not arrive twice, once as a touch and once as a synthetic mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool SdlInput::Poll(const Renderer& renderer, const InputHandlers& h) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (!_quit && h.quit) h.quit();
                _quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                    h.pointerDown) {
                    h.pointerDown(renderer.ScreenToWorld(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                    h.pointerUp) {
                    h.pointerUp(renderer.ScreenToWorld(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                const PixelSize window = renderer.WindowSize();
                const int w = window.width, hgt = window.height;
                const Vec2 at =
                    renderer.ScreenToWorld(static_cast<int>(e.tfinger.x * static_cast<float>(w)),
                                           static_cast<int>(e.tfinger.y * static_cast<float>(hgt)));
                if (e.type == SDL_FINGERDOWN && h.pointerDown) h.pointerDown(at);
                if (e.type == SDL_FINGERUP && h.pointerUp) h.pointerUp(at);
                break;
            }
            case SDL_TEXTINPUT:
                if (h.textTyped) h.textTyped(e.text.text);
                break;
            case SDL_KEYDOWN:
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                    !e.key.repeat && h.back) {
                    h.back();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && h.pause) h.pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && h.pause) h.pause(false);
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (h.redraw) h.redraw();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (h.pause) h.pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (h.pause) h.pause(false);
                break;
            default:
                break;
        }
    }
    return !_quit;
}

}  // namespace platform
