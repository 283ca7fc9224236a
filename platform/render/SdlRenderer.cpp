/*
 * Paints a recorded list of draw commands with SDL's software renderer, into a window or onto an
 * off-screen surface, and repaints as little as it can. Draw hashes the commands and, when the
 * kept picture still matches the view, filter, size and fit, asks Changed which rectangles differ;
 * DrawParts then mends those, and otherwise DrawWhole paints everything. Both go through DrawArea,
 * which replays the commands in order under a clip and lays the paper filter on top. ViewRect,
 * Bounds and the drawing methods read the shared _fit, so it must be set before they run. Text is
 * rendered to textures that are cached and shared between measuring and drawing.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Once this many text textures are held, each new one pushes out the one made longest ago.
constexpr size_t kTextCacheSize = 400;
// Shows around the view. Mending never touches it, because changed areas are cut to the view
// first.
constexpr Color kLetterbox = Color::Hex(0x3b3631);

// Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first
// because converting a float outside 0 to 255 to a byte is undefined.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The two alphas multiply: a colour at 0.5 under an alpha of 0.5 comes out as 64 of 255.
SDL_Color ToSdl(Color c, float alpha) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)};
}

// Red goes in the top byte and alpha in the lowest, so 11 22 33 ff becomes 0x112233ff. Unpack must
// keep the same order, since Text gets its colour in this form. Each part is widened before the
// shift so that red does not run into the sign bit of an int.
uint32_t Pack(SDL_Color c) {
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | uint32_t(c.a);
}

// The cast to a byte drops the higher bits, so no masks are needed.
SDL_Color Unpack(uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
            static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
}

// The byte where each code point of a UTF-8 text starts.
std::vector<size_t> CodePointStarts(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a code point and are skipped. The four bytes 61 C3 A9 62
    // (a, e with acute, b) give the starts 0, 1 and 3.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// Turns counter-clockwise where y points up. In screen coordinates, where y points down, the same
// angle looks clockwise, so DrawImage passes the angle negated.
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

std::string SdlRenderer::FontPath(bool bold) {
    // DejaVu has a glyph for every letter of the shipped languages and ships with Debian.
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

SdlRenderer::SdlRenderer(const WindowOptions& options) {
    // Without a GPU, SDL's own software framebuffer starts fastest and uses the least memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads these hints while it creates the framebuffer and the renderer, so they have to be
    // set before those calls.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Keeps SDL from asking an X11 window manager to switch the desktop compositor off for this
    // window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // High-density output means the renderer can have more pixels than the window has points, so
    // WindowSize and OutputSize are not interchangeable.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    // Failure is logged and not thrown: the object still exists, but without a window to draw
    // into.
    if (!_window) {
        Log::Error(std::string("The game window could not be opened: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(_window, kMinWindowWidth, kMinWindowHeight);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Error(std::string("The game window has no renderer: ") + SDL_GetError());
        return;
    }
    // Only SDL's own software renderer draws straight into the window's kept picture; a
    // renderer that swaps buffers would mend a picture that is not on screen.
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, it counts as not keeping its picture, and Draw then
    // paints whole frames.
    _keepsPicture =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL_ttf counts its initialisations, so the destructor calls TTF_Quit only if this one
    // succeeded.
    _ttfReady = TTF_Init() == 0;
    // Without SDL_ttf the renderer goes on: Font returns null, labels are left out and shapes are
    // still drawn.
    if (!_ttfReady) Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
}

// Draws onto a surface the caller owns. The destructor frees the renderer but not the surface, so
// the surface must outlive this object.
SdlRenderer::SdlRenderer(SDL_Surface* target) : _target(target) {
    _renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!_renderer) {
        Log::Error(std::string("The off-screen picture has no renderer: ") + SDL_GetError());
        return;
    }
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
}

// The order matters: textures belong to the renderer and go before it, fonts must be closed before
// SDL_ttf shuts down, and the renderer goes before its window.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : _texts)
        SDL_DestroyTexture(t.texture);
    for (auto& [type, t] : _paper)
        SDL_DestroyTexture(t);
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    if (_ttfReady) TTF_Quit();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

// The font returned is shared by all sizes of its weight, and the next call for that weight
// resizes it. Use it at once, and ask again after anything that may have rendered text at another
// size.
TTF_Font* SdlRenderer::Font(int pixels, bool bold) const {
    // One face per weight, resized on demand: opening a face per size would parse the file again
    // for every size the layout asks for.
    pixels = std::clamp(pixels, 6, 400);
    TTF_Font* font = nullptr;
    // The number in the key is fixed at 0, so there is one entry for each weight whatever size is
    // asked.
    auto key = std::make_pair(0, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        font = it->second;
    } else {
        font = _ttfReady ? TTF_OpenFont(FontPath(bold).c_str(), pixels) : nullptr;
        if (!font && _ttfReady)
            Log::Error("The font " + FontPath(bold) + " could not be opened: " + TTF_GetError());
        // A null is stored as well, so a font that cannot be opened is tried and logged once, not
        // on each frame.
        _fonts[key] = font;
    }
    // Needed on a cache hit too, because the last user may have left the face at another size.
    if (font) TTF_SetFontSize(font, pixels);
    return font;
}

// Returns the cached texture for a text fitted into a box, making it on first use, or null if it
// cannot be made. The pointer leads into the cache, so use it before another call can evict the
// entry. A box height of 0 or less means no height limit.
SdlRenderer::TextTexture* SdlRenderer::Text(const std::string& text, int pixels, bool bold,
                                            uint32_t rgba, int boxW, int boxH) {
    // The key holds everything that shapes the pixels. The box is part of it because it decides
    // both the wrapping and the final size.
    TextKey key{text, pixels, bold, rgba, boxW, boxH};
    const SDL_Color color = Unpack(rgba);
    if (auto it = _texts.find(key); it != _texts.end()) return &it->second;
    SDL_Surface* surface = nullptr;
    // Largest size that fits: one line if it can, else wrapped, shrinking down to 40 % (the 60 %
    // of a label's own size that fits at the largest text size of 150 %). Only the
    // wrapping renderer breaks lines at a line break; the one-line one would draw a box for it.
    // At most 25 sizes are tried (steps of 5 %, or of one pixel for small text), each over a text
    // the draw pass has already cut to a few hundred code points.
    const bool hasLineBreak = text.find('\n') != std::string::npos;
    // For 40 pixels the step is 2 and the floor 16, so 40, 38 and so on down to 16 are tried, 13
    // sizes at most. An asked size below 6 never enters the loop and yields no texture.
    for (int px = pixels; px >= std::max(6, pixels * 4 / 10) && !surface;
         px -= std::max(1, pixels / 20)) {
        // A missing font will not appear at a smaller size, so the search ends here.
        TTF_Font* font = Font(px, bold);
        if (!font) return nullptr;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        SDL_Surface* candidate = nullptr;
        // Measuring first avoids rendering a line that would be thrown away for being too wide.
        if ((w <= boxW || boxW <= 0) && !hasLineBreak) {
            candidate = TTF_RenderUTF8_Blended(font, text.c_str(), color);
        } else {
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            // A width of 0 breaks at the line breaks only.
            candidate = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color,
                                                       static_cast<Uint32>(std::max(0, boxW)));
        }
        if (!candidate) break;
        // True when the next step would fall below the floor: from 40 pixels, at 16, since 14 is
        // under 16. The smallest size is then taken even if it overflows, so long text is still
        // shown. The two expressions must stay the same as those in the loop's head.
        const bool last = px - std::max(1, pixels / 20) < std::max(6, pixels * 4 / 10);
        if ((candidate->h <= boxH && candidate->w <= boxW) || boxH <= 0 || last) {
            surface = candidate;
        } else {
            // A rejected size is freed here; the accepted one is freed after it has become a
            // texture.
            SDL_FreeSurface(candidate);
        }
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // The size is copied now because the surface is freed on the next line.
    TextTexture made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    // Room is made only after the new texture exists, so a failed one evicts nothing. Age counts
    // from creation, as a cache hit does not move its key back in the queue.
    if (_texts.size() >= kTextCacheSize && !_textOrder.empty()) {
        auto oldest = _texts.find(_textOrder.front());
        if (oldest != _texts.end()) {
            SDL_DestroyTexture(oldest->second.texture);
            _texts.erase(oldest);
        }
        _textOrder.pop_front();
    }
    // The queue and the map take the key together. A key in the map alone would never be evicted.
    _textOrder.push_back(key);
    return &_texts.emplace(key, made).first->second;
}

// An off-screen picture has no points, so its pixels stand in for them. With neither window nor
// surface the size is 0 by 0.
PixelSize SdlRenderer::WindowSize() const {
    PixelSize size;
    if (_window) SDL_GetWindowSize(_window, &size.width, &size.height);
    if (_target) size = {_target->w, _target->h};
    return size;
}

PixelSize SdlRenderer::OutputSize() const {
    PixelSize size;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &size.width, &size.height);
    return size;
}

// Where the view lies in the output, in pixels, with the fit's offset as its centre. A view of 800
// by 600 at scale 1.5 with offset (640, 450) gives x 40, y 0, width 1200 and height 900. The frame
// must have a view.
SDL_Rect SdlRenderer::ViewRect(const DrawList& frame) const {
    const Vec2 view = frame.view->viewSize;
    return {static_cast<int>(std::lround(_fit.offsetX - view.x * _fit.scale / 2)),
            static_cast<int>(std::lround(_fit.offsetY - view.y * _fit.scale / 2)),
            static_cast<int>(std::lround(view.x * _fit.scale)),
            static_cast<int>(std::lround(view.y * _fit.scale))};
}

void SdlRenderer::Draw(const DrawList& frame, const ViewFit& fit) {
    // Kept after drawing, so that the next frame can be compared without hashing this one again.
    std::vector<uint64_t> hashes;
    hashes.reserve(frame.commands.size());
    for (const DrawCommand& command : frame.commands)
        hashes.push_back(CommandHash(command));
    const PixelSize output = OutputSize();
    std::optional<DirtyRegion> region;
    // The order of the tests matters: Changed uses the view and the last fit, and SameSetting is
    // what makes sure that both exist and still hold.
    if (_keepsPicture && !WholeFrameAsked() && SameSetting(frame, fit, output))
        region = Changed(frame, hashes);
    _fit = fit;
    if (region) {
        DrawParts(frame, *region);
    } else {
        DrawWhole(frame);
    }
    // The full frame is remembered even after a partial draw, since the mended picture now shows
    // all of it. The next comparison also needs the old commands, to find where they had been
    // drawn.
    _drawn = frame;
    _drawnHashes = std::move(hashes);
    _drawnOutput = output;
    _drawnFit = fit;
    _haveDrawn = true;
}

bool SdlRenderer::SameSetting(const DrawList& frame, const ViewFit& fit,
                              const PixelSize& output) const {
    // The kept picture is only worth mending under the same view, filter, size and fit.
    auto sameBytes = [](const auto& a, const auto& b) {
        // Two empty values match, and one empty against one set does not. Comparing bytes may call
        // equal values different, such as 0.0 and -0.0, but that costs only a whole draw.
        if (a.has_value() != b.has_value()) return false;
        return !a || std::memcmp(&*a, &*b, sizeof *a) == 0;
    };
    // The frame must have a view here because Changed and DrawArea read it without asking again.
    return _haveDrawn && frame.view && sameBytes(frame.view, _drawn.view) &&
           sameBytes(frame.filter, _drawn.filter) && output.width == _drawnOutput.width &&
           output.height == _drawnOutput.height && std::memcmp(&fit, &_drawnFit, sizeof fit) == 0;
}

// Collects the rectangles to repaint. No value means that the whole frame must be drawn, while an
// empty region means that nothing visible changed. With a view of 1200 by 900, a region of more
// than 360000 pixels is given up for a whole draw.
std::optional<DirtyRegion> SdlRenderer::Changed(const DrawList& frame,
                                                const std::vector<uint64_t>& hashes) {
    // ViewRect and Bounds measure with _fit. SameSetting has already found this fit equal to the
    // new one, so old and new commands are measured alike.
    _fit = _drawnFit;
    const SDL_Rect v = ViewRect(frame);
    const ScreenRect view{v.x, v.y, v.w, v.h};
    const ChangedCommands changes = FindChanges(_drawnHashes, hashes);
    DirtyRegion region;
    auto add = [&](const DrawCommand& command) {
        const std::optional<ScreenRect> bounds = Bounds(command);
        if (!bounds) return false;
        // Cut to the view because DrawArea fills its area with the view's clear colour, which
        // would otherwise spill onto the letterbox.
        region.Add(Intersection(*bounds, view));
        return true;
    };
    // The old places are repainted to remove what has gone or moved, the new ones to show what has
    // come. A command with unknown bounds in either list ends the attempt.
    for (size_t i : changes.before)
        if (!add(_drawn.commands[i])) return std::nullopt;
    for (size_t i : changes.after)
        if (!add(frame.commands[i])) return std::nullopt;
    // Past a third of the page, drawing it whole costs about the same and is simpler.
    if (region.Area() * 3 > static_cast<long>(view.width) * view.height) return std::nullopt;
    return region;
}

// Gives one of three answers: a box in output pixels, an empty box for something that draws
// nothing, or no value when the extent is unknown.
std::optional<ScreenRect> SdlRenderer::Bounds(const DrawCommand& command) {
    if (std::optional<ScreenRect> shape = ShapeBounds(command, _fit)) return shape;
    const auto* label = std::get_if<LabelDraw>(&command);
    if (!label) return std::nullopt;  // clips and text inputs: the whole frame is drawn
    if (label->text.empty()) return ScreenRect{};
    // Measuring goes through the text cache, so a new label's texture is normally made here and
    // found again when it is drawn.
    const Placed placed = PlaceLabel(label->look, label->text);
    if (!placed.texture) return ScreenRect{};
    // Turned about its centre: the box of the turned rectangle.
    const float r = label->look.rotation * std::numbers::pi_v<float> / 180.0f;
    // A turned rectangle is w·|cos| + h·|sin| wide and w·|sin| + h·|cos| high. A label of 100 by
    // 20 turned by 90 degrees gives half sizes of 10 and 50, and with the margin of 2 a box of 24
    // by 104.
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    const float w = placed.rect.w, h = placed.rect.h;
    const float halfW = (w * c + h * s) / 2 + 2, halfH = (w * s + h * c) / 2 + 2;
    const float cx = placed.rect.x + w / 2, cy = placed.rect.y + h / 2;
    // Rounded outwards on both sides, so that a partly covered pixel is repainted too.
    const int x1 = static_cast<int>(std::floor(cx - halfW));
    const int y1 = static_cast<int>(std::floor(cy - halfH));
    return ScreenRect{x1, y1, static_cast<int>(std::ceil(cx + halfW)) - x1,
                      static_cast<int>(std::ceil(cy + halfH)) - y1};
}

void SdlRenderer::DrawWhole(const DrawList& frame) {
    // A whole draw lists no rectangles; DrawParts is what fills this.
    _redrawn.clear();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(kLetterbox.r), Byte(kLetterbox.g), Byte(kLetterbox.b),
                           255);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderClear(_renderer);
    // Without a view there is nothing to place commands by, and ViewRect would read an empty
    // optional.
    if (!frame.view) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // DrawTextEdit sets this again if a focused input is drawn. DrawParts need not clear it, since
    // an input that changes or disappears has no bounds and so leads to a whole draw.
    _caret.reset();
    DrawArea(frame, ViewRect(frame), false);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderPresent(_renderer);
}

// Replays the command list once for each changed rectangle, so overlapping neighbours are put back
// in their right order. The pixels outside stay as the last frame left them.
void SdlRenderer::DrawParts(const DrawList& frame, const DirtyRegion& region) {
    _redrawn = region.Rects();
    // Nothing is sent to the screen then, but Draw still records the new frame as drawn.
    if (_redrawn.empty()) return;  // what changed draws nothing
    std::vector<SDL_Rect> rects;
    for (const ScreenRect& r : _redrawn) {
        rects.push_back({r.x, r.y, r.width, r.height});
        DrawArea(frame, rects.back(), true);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_window) {
        // Only the mended rectangles go to the screen.
        SDL_RenderFlush(_renderer);
        // SDL may hold draw calls back in a queue. The flush before this writes them into the
        // window's surface, which is what gets copied to the screen here.
        SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
    } else {
        // Off screen there is no window to update; presenting makes the renderer finish its
        // drawing onto the surface.
        SDL_RenderPresent(_renderer);
    }
}

// Paints one rectangle from the background up: clear colour, commands in list order, then the
// filter. Starting from a fresh background keeps translucent shapes and the filter from building
// up over repeated repaints.
void SdlRenderer::DrawArea(const DrawList& frame, const SDL_Rect& area, bool skipOutside) {
    const SDL_Rect viewRect = ViewRect(frame);
    const ScreenRect areaRect{area.x, area.y, area.w, area.h};
    const Color clear = frame.view->clearColor;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(_renderer, &area);
    SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderFillRect(_renderer, &area);
    // The area is the bottom of the clip stack and is never popped, so nested clips can narrow it
    // but not reach outside it.
    std::vector<SDL_Rect> clips{area};
    for (const DrawCommand& command : frame.commands) {
        if (skipOutside) {
            // Under the clip it would draw nothing anyway; this only saves the work.
            const std::optional<ScreenRect> shape = ShapeBounds(command, _fit);
            if (shape && !Overlap(*shape, areaRect)) continue;
        }
        if (auto* image = std::get_if<ImageDraw>(&command)) DrawImage(*image);
        if (auto* label = std::get_if<LabelDraw>(&command)) DrawLabel(label->look, label->text);
        if (auto* edit = std::get_if<TextEditDraw>(&command)) DrawTextEdit(*edit);
        if (auto* particle = std::get_if<ParticleDraw>(&command)) DrawParticle(*particle);
        if (auto* clip = std::get_if<ClipPush>(&command)) {
            const float x = _fit.ToScreenX(clip->centre.x - clip->size.x / 2);
            // World y points up and screen y down, so the top edge on screen comes from the centre
            // plus half the height.
            const float y = _fit.ToScreenY(clip->centre.y + clip->size.y / 2);
            SDL_Rect wanted{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                            static_cast<int>(std::lround(clip->size.x * _fit.scale)),
                            static_cast<int>(std::lround(clip->size.y * _fit.scale))};
            SDL_Rect cut{0, 0, 0, 0};
            // A clip that misses its parent becomes empty but is still pushed, so that its pop
            // does not remove someone else's clip. When they overlap, only the shared part counts:
            // a parent from 0 to 100 and a clip from 60 to 140 leave 60 to 100.
            if (!SDL_IntersectRect(&wanted, &clips.back(), &cut)) cut = {0, 0, 0, 0};
            clips.push_back(cut);
            SDL_RenderSetClipRect(_renderer, &clips.back());
        }
        // The size test keeps a surplus pop from removing the area itself.
        if (std::holds_alternative<ClipPop>(command) && clips.size() > 1) {
            clips.pop_back();
            SDL_RenderSetClipRect(_renderer, &clips.back());
        }
    }
    // A push left without its pop would otherwise limit the filter to that clip.
    SDL_RenderSetClipRect(_renderer, &area);
    // The view is passed along with the area because the paper tiles are counted from the view's
    // corner, not from the part being mended.
    if (frame.filter) ApplyFilter(*frame.filter, viewRect, area);
}

void SdlRenderer::DrawImage(const ImageDraw& image) {
    const float alpha = image.alpha;
    const Vec2 scale = image.scale;
    // Only the amount of scale counts: a negative one, which mirrors, gives the same size.
    Vec2 size{image.size.x * std::fabs(scale.x) * _fit.scale,
              image.size.y * std::fabs(scale.y) * _fit.scale};
    // Anything under half a pixel in either direction is left out.
    if (size.x < 0.5f || size.y < 0.5f) return;
    const Vec2 centre = image.centre;
    const float cx = _fit.ToScreenX(centre.x);
    const float cy = _fit.ToScreenY(centre.y);
    const float rotation = image.rotation;
    const SDL_Color c = ToSdl(image.color, alpha);
    const SDL_Color outline = ToSdl(image.outline, alpha);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;

    // The circle fits the shorter side of the box. Fill amount and rotation do not affect it,
    // beyond a fill of 0 hiding it.
    if (image.shape == ImageShape::Circle) {
        const auto r = static_cast<Sint16>(std::min(size.x, size.y) / 2);
        filledCircleRGBA(_renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), r, c.r, c.g,
                         c.b, c.a);
        // The filled circle has hard edges; this ring in the same colour smooths them.
        aacircleRGBA(_renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), r, c.r, c.g, c.b,
                     c.a);
        if (image.outlineWidth > 0 && outline.a > 0) {
            // The outline grows inwards, one ring per pixel and at least one. A width of 2 at
            // scale 1.5 gives 3 rings, with radii r, r - 1 and r - 2.
            const int width = std::max(1, static_cast<int>(image.outlineWidth * _fit.scale));
            for (int i = 0; i < width; ++i) {
                aacircleRGBA(_renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy),
                             static_cast<Sint16>(r - i), outline.r, outline.g, outline.b,
                             outline.a);
            }
        }
        return;
    }
    if (image.shape == ImageShape::Triangle) {
        // Pointing up, its base along the bottom of the box (mountains, pennants).
        filledTrigonRGBA(_renderer, static_cast<Sint16>(cx - size.x / 2),
                         static_cast<Sint16>(cy + size.y / 2), static_cast<Sint16>(cx + size.x / 2),
                         static_cast<Sint16>(cy + size.y / 2), static_cast<Sint16>(cx),
                         static_cast<Sint16>(cy - size.y / 2), c.r, c.g, c.b, c.a);
        return;
    }
    // Whole turns are taken off first, so 360 and 720.3 count as straight while 90 goes on to the
    // stroke below.
    const bool straight = std::fabs(std::fmod(rotation, 360.0f)) < 0.5f;
    if (!straight) {
        // A rotated stroke: a thick line along its long side with round ends, like a pencil line.
        const bool tall = size.y >= size.x;
        const float length = (tall ? size.y : size.x) * fill;
        const float width = tall ? size.x : size.y;
        // The half length stops short by half the width, because the round ends add it back. A
        // stroke 100 long and 10 wide has its ends 45 from the centre, and caps of radius 5 reach
        // 50.
        Vec2 half = tall ? Vec2{0, length / 2 - width / 2} : Vec2{length / 2 - width / 2, 0};
        // Negated because screen y points down: at 90 degrees the end at (45, 0) moves to (0,
        // -45), which is upwards and so counter-clockwise on screen.
        half = Rotate(half, -rotation);
        const auto x1 = static_cast<Sint16>(cx - half.x), y1 = static_cast<Sint16>(cy - half.y);
        const auto x2 = static_cast<Sint16>(cx + half.x), y2 = static_cast<Sint16>(cy + half.y);
        thickLineRGBA(_renderer, x1, y1, x2, y2, static_cast<Uint8>(std::max(1.0f, width)), c.r,
                      c.g, c.b, c.a);
        const auto r = static_cast<Sint16>(width / 2);
        filledCircleRGBA(_renderer, x1, y1, r, c.r, c.g, c.b, c.a);
        filledCircleRGBA(_renderer, x2, y2, r, c.r, c.g, c.b, c.a);
        return;
    }
    float x1 = cx - size.x / 2, y1 = cy - size.y / 2, y2 = cy + size.y / 2;
    // A horizontal fill keeps the left edge and moves the right one. A vertical fill keeps the
    // bottom and moves the top, so a box from 100 to 200 filled to 0.25 starts at 175.
    float x2 = x1 + size.x * (image.fillMethod == FillMethod::Horizontal ? fill : 1);
    if (image.fillMethod == FillMethod::Vertical) y1 = y2 - size.y * fill;
    // SDL2_gfx draws nothing for a corner radius of half the box or more: keep it below.
    const float radius =
        image.shape == ImageShape::RoundedRect
            ? std::min({image.cornerRadius * _fit.scale, (x2 - x1) / 2 - 1, (y2 - y1) / 2 - 1})
            : 0;
    auto sx1 = static_cast<Sint16>(std::lround(x1)), sy1 = static_cast<Sint16>(std::lround(y1));
    auto sx2 = static_cast<Sint16>(std::lround(x2)), sy2 = static_cast<Sint16>(std::lround(y2));
    // With a corner radius of 12 at scale 2 and a box 30 pixels high and wider than that, the
    // limit gives 15 - 1 = 14 instead of 24. Radii under 1.5 are drawn as plain corners, and so
    // are very small boxes, whose limit may even be negative.
    if (radius >= 1.5f) {
        roundedBoxRGBA(_renderer, sx1, sy1, sx2, sy2, static_cast<Sint16>(radius), c.r, c.g, c.b,
                       c.a);
    } else {
        boxRGBA(_renderer, sx1, sy1, sx2, sy2, c.r, c.g, c.b, c.a);
    }
    if (image.outlineWidth > 0 && outline.a > 0) {
        const int width = std::max(1, static_cast<int>(image.outlineWidth * _fit.scale));
        for (int i = 0; i < width; ++i) {
            // Each ring lies one pixel further in, so its radius shrinks by one as well to keep
            // the corners parallel. It stays at least 1, even for plain rectangles.
            const auto r = static_cast<Sint16>(std::max(1.0f, radius - static_cast<float>(i)));
            roundedRectangleRGBA(_renderer, static_cast<Sint16>(sx1 + i),
                                 static_cast<Sint16>(sy1 + i), static_cast<Sint16>(sx2 - i),
                                 static_cast<Sint16>(sy2 - i), r, outline.r, outline.g, outline.b,
                                 outline.a);
        }
    }
}

// Measures a label at its own size without _fit, so the result does not depend on the window. No
// value comes back for an empty text, a size under 3, or a text that could not be rendered.
std::optional<SdlRenderer::FittedText> SdlRenderer::FitLabel(const LabelLook& label,
                                                             const std::string& text) {
    FittedText fitted;
    fitted.boxWidth = static_cast<int>(label.size.x * std::fabs(label.scale.x));
    fitted.boxHeight = static_cast<int>(label.size.y * std::fabs(label.scale.y));
    const int pixels = static_cast<int>(std::lround(label.fontSize * std::fabs(label.scale.y)));
    // White serves as a fixed colour, so measuring the same label again finds the same cache entry
    // whatever colour it is drawn in.
    const TextTexture* texture =
        text.empty() || pixels < 3
            ? nullptr
            : Text(text, pixels, label.bold != 0, 0xffffffffu, fitted.boxWidth, fitted.boxHeight);
    if (!texture) return std::nullopt;
    fitted.width = texture->w;
    fitted.height = texture->h;
    return fitted;
}

// Works out a label's texture and its unrotated rectangle in output pixels. Bounds, DrawLabel and
// DrawTextEdit share it, so the area repainted matches what is drawn.
SdlRenderer::Placed SdlRenderer::PlaceLabel(const LabelLook& label, const std::string& text) {
    Placed placed;
    const Vec2 scale = label.scale;
    const float s = _fit.scale;
    // A font size of 24 at a fit of 1.5 and a label scale of 1 asks for 36 pixels. Text may settle
    // on less to fit the box.
    placed.pixels = static_cast<int>(std::lround(label.fontSize * s * std::fabs(scale.y)));
    if (placed.pixels < 3) return placed;
    const int boxW = static_cast<int>(label.size.x * std::fabs(scale.x) * s);
    const int boxH = static_cast<int>(label.size.y * std::fabs(scale.y) * s);
    const float cx = _fit.ToScreenX(label.centre.x);
    const float cy = _fit.ToScreenY(label.centre.y);
    // The label's alpha is left out of the colour here and applied in DrawLabel, so a fading label
    // keeps using one texture.
    placed.texture = text.empty() ? nullptr
                                  : Text(text, placed.pixels, label.bold != 0,
                                         Pack(ToSdl(label.color, 1)), boxW, boxH);
    const float w = placed.texture ? static_cast<float>(placed.texture->w) : 0;
    // An empty text still needs a height, because an empty input shows a caret: 1.2 times the font
    // size, or 36 for 30 pixels.
    const float h = placed.texture ? static_cast<float>(placed.texture->h)
                                   : static_cast<float>(placed.pixels) * 1.2f;
    // Centred unless told otherwise. Left and right align to the box, not to the text: with the
    // centre at 200, a box of 100 and a text of 40, right alignment starts at 210.
    float x = cx - w / 2;
    if (label.align == TextAlign::Left) x = cx - static_cast<float>(boxW) / 2;
    if (label.align == TextAlign::Right) x = cx + static_cast<float>(boxW) / 2 - w;
    placed.rect.x = x;
    placed.rect.y = cy - h / 2;
    placed.rect.w = w;
    placed.rect.h = h;
    return placed;
}

void SdlRenderer::DrawLabel(const LabelLook& label, const std::string& text) {
    if (text.empty()) return;
    const Placed placed = PlaceLabel(label, text);
    if (!placed.texture) return;
    // Set before each copy, since labels with the same look share a texture and may differ in
    // alpha.
    SDL_SetTextureAlphaMod(placed.texture->texture, Byte(label.color.a * label.alpha));
    const SDL_FRect dst{placed.rect.x, placed.rect.y, placed.rect.w, placed.rect.h};
    // SDL turns clockwise, hence the minus. The null centre makes it turn about the middle of the
    // rectangle, which Bounds relies on.
    SDL_RenderCopyExF(_renderer, placed.texture->texture, nullptr, &dst, -label.rotation, nullptr,
                      SDL_FLIP_NONE);
}

// Paints back to front: selection, text, underline of the composition, caret. The marks count code
// points, while SDL_ttf measures bytes, so offsetOf converts between them.
void SdlRenderer::DrawTextEdit(const TextEditDraw& edit) {
    const LabelLook& look = edit.look;
    const Placed placed = PlaceLabel(look, edit.text);
    if (placed.pixels < 3) return;
    // Offsets into the drawn text are measured at the asked size and scaled to the size the
    // text was fitted at, so a text made smaller to fit still gets its caret in the right place.
    TTF_Font* font = Font(placed.pixels, look.bold != 0);
    int fullW = 0, fullH = 0;
    if (font && !edit.text.empty()) TTF_SizeUTF8(font, edit.text.c_str(), &fullW, &fullH);
    // If the text is 400 wide at the asked size but was drawn 300 wide, the ratio is 0.75, and an
    // offset measured as 100 lands at 75. An empty text has no width to divide by and uses 1.
    const float ratio = fullW > 0 ? placed.rect.w / static_cast<float>(fullW) : 1;
    const std::vector<size_t> starts = CodePointStarts(edit.text);
    auto offsetOf = [&](int codePoint) -> float {
        // Positions at or before the start give 0; those past the last code point measure the
        // whole text.
        if (!font || codePoint <= 0) return 0;
        const size_t bytes =
            static_cast<size_t>(codePoint) < starts.size() ? starts[codePoint] : edit.text.size();
        int w = 0, h = 0;
        TTF_SizeUTF8(font, edit.text.substr(0, bytes).c_str(), &w, &h);
        return static_cast<float>(w) * ratio;
    };
    const EditMarks& m = edit.marks;
    const float top = placed.rect.y, height = placed.rect.h;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (m.selectionEnd > m.selectionStart) {
        const SDL_Color c = ToSdl(m.selectionColor, look.alpha);
        const float x1 = placed.rect.x + offsetOf(m.selectionStart);
        const float x2 = placed.rect.x + offsetOf(m.selectionEnd);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r{x1, top, x2 - x1, height};
        SDL_RenderFillRectF(_renderer, &r);
    }
    if (placed.texture) DrawLabel(look, edit.text);
    // One pixel for each 16 of font size, so 3 at 48, and never less than 1.
    const float thickness = std::max(1.0f, static_cast<float>(placed.pixels) / 16);
    // Text still being composed by an input method is marked by a line near the bottom of the
    // text.
    if (m.compositionEnd > m.compositionStart) {
        const SDL_Color c = ToSdl(look.color, look.alpha);
        const float x1 = placed.rect.x + offsetOf(m.compositionStart);
        const float x2 = placed.rect.x + offsetOf(m.compositionEnd);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r{x1, top + height - thickness * 2, x2 - x1, thickness};
        SDL_RenderFillRectF(_renderer, &r);
    }
    // Worked out even while the caret is hidden, because the position reported below needs it in
    // both halves of a blink.
    const float caretX = placed.rect.x + offsetOf(m.caret);
    if (m.caretShown) {
        const SDL_Color c = ToSdl(m.caretColor, look.alpha);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r{caretX - thickness / 2, top + height * 0.1f, thickness * 1.5f, height * 0.8f};
        SDL_RenderFillRectF(_renderer, &r);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // The input method places its candidates by this, in window points.
    const float toPoints = _fit.pixelRatio > 0 ? 1 / _fit.pixelRatio : 1;
    // On a screen with 2 pixels per point, a caret drawn at 300 is reported at 150.
    if (m.focused) {
        _caret = ScreenRect{static_cast<int>(caretX * toPoints), static_cast<int>(top * toPoints),
                            1, static_cast<int>(height * toPoints)};
    }
}

// Returns the paper tile for one look at one size, made on first use. The cache owns the texture.
SDL_Texture* SdlRenderer::PaperTexture(int type, int tile) {
    const auto key = std::make_pair(type, tile);
    if (auto it = _paper.find(key); it != _paper.end()) return it->second;
    // The paper looks are made once, as tiles: grain, pencil hatching, or a warm aged wash.
    constexpr int kSize = 256;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // The seed is fixed for each look, so a tile made again after a resize has the same grain.
    std::mt19937 noise(1234u + static_cast<unsigned>(type));
    std::uniform_real_distribution<float> u(0, 1);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float a = 0;
            Color tint = Color::Hex(0x6b5a48);
            if (type == 1) {
                // About 35 in 100 pixels get a speck with an alpha of up to 0.10; the rest stay
                // clear.
                a = u(noise) < 0.35f ? u(noise) * 0.10f : 0.0f;
            } else if (type == 2) {
                // Two sets of diagonals, 9 pixels apart one way and 23 the other. Adding kSize
                // keeps x - y from going below zero before the remainder is taken.
                const bool line = ((x + y) % 9) == 0 || ((x - y + kSize) % 23) == 0;
                a = (line ? 0.07f : 0.0f) + u(noise) * 0.03f;
                tint = Color::Hex(0x3c3c3c);
            } else {
                a = 0.06f + u(noise) * 0.05f;
                tint = Color::Hex(0x8a6a3a);
            }
            // The pitch is in bytes and a pixel takes 4, so dividing gives the row length in
            // pixels, including any padding.
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(a));
        }
    }
    if (tile != kSize) {
        SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, tile, tile, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled) {
            // Without blending, the alpha values are copied as they are instead of being mixed
            // into the empty target.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(surface, nullptr, scaled, nullptr);
        }
        SDL_FreeSurface(surface);
        surface = scaled;
        if (!surface) return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A look at another size (before the window was resized) is not wanted any more.
    for (auto it = _paper.begin(); it != _paper.end();) {
        // Removes the other sizes of this look before the new one is stored, so each look keeps
        // one entry. Other looks are left alone.
        if (it->first.first == type && it->second) SDL_DestroyTexture(it->second);
        it = it->first.first == type ? _paper.erase(it) : std::next(it);
    }
    _paper[key] = texture;
    return texture;
}

void SdlRenderer::ApplyFilter(const FrameFilter& filter, const SDL_Rect& view,
                              const SDL_Rect& clip) {
    // The blend is the share of the unfiltered picture; the paper always shows a little.
    const float strength = std::max(0.3f, 1 - std::clamp(filter.blend, 0.0f, 1.0f));
    // A blend of 0.4 gives a strength of 0.6, and a blend of 1 still leaves 0.3.
    if (filter.colorize) {
        // The mood colour tints the page, as if the paper itself had that colour.
        const Color mood = Color::Lerp({1, 1, 1, 1}, filter.backgroundColor, 0.35f * strength);
        // Multiplying leaves the picture unchanged under white and darkens it towards any other
        // colour. At strength 0.6 the mood is 0.35 × 0.6 = 21 % of the way from white.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(_renderer, Byte(mood.r), Byte(mood.g), Byte(mood.b), 255);
        SDL_RenderFillRect(_renderer, &clip);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    }
    // Tiles grow with the fit but never shrink below 256: a scale of 1.5 gives 384.
    const int tile = static_cast<int>(256 * std::max(1.0f, _fit.scale));
    SDL_Texture* paper = PaperTexture(std::clamp(filter.type, 1, 3), tile);
    if (!paper) return;
    // Full paper is reached from a strength of 0.625 on; the lowest strength, 0.3, gives 0.48.
    SDL_SetTextureAlphaMod(paper, Byte(std::min(1.0f, strength * 1.6f)));
    // The tiles are laid from the view's corner, so a mended part shows the same grain.
    for (int y = view.y; y < clip.y + clip.h; y += tile) {
        // Skips rows that end above the clip. With tiles of 384 from y 0 and a clip from 400 to
        // 500, the row at 0 is skipped, the one at 384 is drawn and the loop ends at 768. Columns
        // work the same way.
        if (y + tile <= clip.y) continue;
        for (int x = view.x; x < clip.x + clip.w; x += tile) {
            if (x + tile <= clip.x) continue;
            SDL_Rect dst{x, y, tile, tile};
            // Tiles may reach past the part being mended; the clip set by DrawArea cuts them off.
            SDL_RenderCopy(_renderer, paper, nullptr, &dst);
        }
    }
}

void SdlRenderer::DrawParticle(const ParticleDraw& p) {
    const SDL_Color c = ToSdl(p.color, p.alpha);
    if (c.a == 0) return;
    const float x = _fit.ToScreenX(p.position.x);
    const float y = _fit.ToScreenY(p.position.y);
    // The size is a full width in world units, so half of it is the radius in pixels.
    const float r = p.size * _fit.scale / 2;
    if (p.shape == ParticleShape::Heart) {
        // Two lobes and a point: a heart that reads at any size.
        const float lobe = r * 0.55f;
        // For r = 20 the lobes have radius 11 and sit 9.9 to each side and 4.4 above the centre.
        // The triangle starts 19.6 wide on each side, just above the centre, and ends in a point
        // 20 below it.
        filledCircleRGBA(_renderer, static_cast<Sint16>(x - lobe * 0.9f),
                         static_cast<Sint16>(y - lobe * 0.4f), static_cast<Sint16>(lobe), c.r, c.g,
                         c.b, c.a);
        filledCircleRGBA(_renderer, static_cast<Sint16>(x + lobe * 0.9f),
                         static_cast<Sint16>(y - lobe * 0.4f), static_cast<Sint16>(lobe), c.r, c.g,
                         c.b, c.a);
        filledTrigonRGBA(_renderer, static_cast<Sint16>(x - r * 0.98f),
                         static_cast<Sint16>(y - lobe * 0.1f), static_cast<Sint16>(x + r * 0.98f),
                         static_cast<Sint16>(y - lobe * 0.1f), static_cast<Sint16>(x),
                         static_cast<Sint16>(y + r), c.r, c.g, c.b, c.a);
    } else {
        // Other particles are dots of half that radius: a size of 20 at scale 1 gives a dot of
        // radius 5.
        filledCircleRGBA(_renderer, static_cast<Sint16>(x), static_cast<Sint16>(y),
                         static_cast<Sint16>(r / 2), c.r, c.g, c.b, c.a);
    }
}

}  // namespace platform
