/*
 * Drains SDL's event queue on each Poll and calls the matching handler where one is set. Mouse and
 * finger positions both go through the renderer's ScreenToWorld, so the game sees one kind of
 * pointer. Editing keys go through MapKey with their modifiers, while Escape and the phone's back
 * key go to `back`. A quit is remembered, so Poll returns false from then on, though it still
 * drains events.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/render/Renderer.h"

namespace platform {
namespace {

// Returns false and leaves `key` unset for a key with no mapping, so the result must be tested
// before `key` is read. The letters are reported with or without Ctrl; telling a shortcut from
// plain typing is up to the handler, which gets the modifiers.
bool MapKey(SDL_Keycode sym, Key& key) {
    switch (sym) {
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_HOME:
            key = Key::Home;
            return true;
        case SDLK_END:
            key = Key::End;
            return true;
        case SDLK_PAGEUP:
            key = Key::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            key = Key::PageDown;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_a:
            key = Key::A;
            return true;
        case SDLK_c:
            key = Key::C;
            return true;
        case SDLK_v:
            key = Key::V;
            return true;
        case SDLK_x:
            key = Key::X;
            return true;
        case SDLK_k:
            key = Key::K;
            return true;
        default:
            return false;
    }
}

// Each mask covers the left and right keys, and held keys combine: Ctrl with Shift gives kModCtrl
// | kModShift. Caps Lock and Num Lock are dropped.
unsigned Modifiers(Uint16 mod) {
    unsigned m = kModNone;
    if (mod & KMOD_SHIFT) m |= kModShift;
    if (mod & (KMOD_CTRL | KMOD_GUI)) m |= kModCtrl;  // Cmd on a Mac keyboard
    if (mod & KMOD_ALT) m |= kModAlt;
    return m;
}

}  // namespace

void SdlInput::StartTextInput() {
    // Text input wakes the desktop's input method, which costs tens of milliseconds: it starts
    // once the first frame is on screen.
    if (!_textInput) SDL_StartTextInput();
    _textInput = true;
}

SdlInput::SdlInput() {
    // SDL can turn text input on by itself when video starts, so it is stopped here until
    // StartTextInput is called.
    SDL_StopTextInput();
    // A touch must not arrive twice, once as a touch and once as a synthetic mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool SdlInput::Poll(const Renderer& renderer, const InputHandlers& h) {
    // The input method's candidate window opens beside the caret of the input being edited.
    if (const auto caret = renderer.CaretRect(); caret && *caret != _caretRect) {
        // SDL is told only when the caret has moved; with no caret the last rectangle stays.
        _caretRect = *caret;
        SDL_Rect r{caret->x, caret->y, caret->width, caret->height};
        SDL_SetTextInputRect(&r);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Later quit events do not call the handler again, and events queued behind this
                // one are still delivered.
                if (!_quit && h.quit) h.quit();
                _quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Besides the hint set in the constructor, mouse events made from touches are
                // skipped here, since the finger events below already report them.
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
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && h.pointerMove)
                    h.pointerMove(renderer.ScreenToWorld(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID && h.wheel && e.wheel.y != 0) {
                    // The pointer's position is asked for separately, since the event is used here
                    // just for its amount.
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    // With flipped (natural) scrolling SDL reports the opposite sign: a flipped -1
                    // becomes +1, so positive still means away.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    h.wheel(renderer.ScreenToWorld(x, y), flip * static_cast<float>(e.wheel.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are fractions of the window: 0.5 across a window 800 wide is
                // 400.
                const PixelSize window = renderer.WindowSize();
                const int w = window.width, hgt = window.height;
                const Vec2 at =
                    renderer.ScreenToWorld(static_cast<int>(e.tfinger.x * static_cast<float>(w)),
                                           static_cast<int>(e.tfinger.y * static_cast<float>(hgt)));
                if (e.type == SDL_FINGERDOWN && h.pointerDown) h.pointerDown(at);
                if (e.type == SDL_FINGERUP && h.pointerUp) h.pointerUp(at);
                if (e.type == SDL_FINGERMOTION && h.pointerMove) h.pointerMove(at);
                break;
            }
            case SDL_TEXTINPUT:
                if (h.textTyped) h.textTyped(e.text.text);
                break;
            case SDL_TEXTEDITING:
                if (h.textEditing) h.textEditing(e.edit.text, e.edit.start, e.edit.length);
                break;
            case SDL_KEYDOWN:
                // Repeats are passed on here, so a held arrow or Backspace keeps working.
                if (Key key; h.key && MapKey(e.key.keysym.sym, key))
                    h.key(key, Modifiers(e.key.keysym.mod));
                // Repeats are ignored here, so holding Escape goes back once and not through
                // several screens.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                    !e.key.repeat && h.back) {
                    h.back();
                }
                break;
            case SDL_WINDOWEVENT:
                // Pause can come from the window here or from the app events below, so the handler
                // may get the same value twice in a row.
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
