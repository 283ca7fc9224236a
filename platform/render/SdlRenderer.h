#pragma once
// Draws recorded frames into an SDL window: shapes and pencil strokes through SDL2_gfx, text
// through SDL2_ttf, under an orthographic camera fitted into the window with its aspect kept
// (letterboxed), sharp on high-density screens. SDL stays behind this header.
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <vector>

#include "platform/render/DirtyRegion.h"
#include "platform/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Hangman";
    bool hidden = false;
};

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(const WindowOptions& options);
    // Draws into `target` instead of a window (off-screen pictures); the surface must outlive
    // the renderer.
    explicit SdlRenderer(SDL_Surface* target);
    ~SdlRenderer() override;

    bool Ok() const { return _renderer != nullptr; }
    // The window, for the app's own calls on it (bringing it to the front).
    SDL_Window* Window() const { return _window; }
    PixelSize WindowSize() const override;
    std::optional<ScreenRect> CaretRect() const override { return _caret; }
    // The rectangles, in drawing pixels, that the last frame drawn redrew over the kept picture;
    // empty when it was drawn whole.
    const std::vector<ScreenRect>& LastRedrawn() const { return _redrawn; }
    static std::string FontPath(bool bold);
    // A label's text as this renderer fits it into its box, at one pixel per world unit: the
    // drawn text's size and the box's (for tests that every label fits); none without text.
    struct FittedText {
        int width = 0;
        int height = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        bool Inside() const { return width <= boxWidth && height <= boxHeight; }
    };
    std::optional<FittedText> FitLabel(const LabelLook& label, const std::string& text);

protected:
    bool Working() const override { return Ok(); }
    PixelSize OutputSize() const override;
    void Draw(const DrawList& frame, const ViewFit& fit) override;

private:
    struct TextKey {
        std::string text;
        int size;
        bool bold;
        uint32_t rgba;
        int boxW;
        int boxH;
        bool operator<(const TextKey& o) const {
            return std::tie(text, size, bold, rgba, boxW, boxH) <
                   std::tie(o.text, o.size, o.bold, o.rgba, o.boxW, o.boxH);
        }
    };
    struct TextTexture {
        SDL_Texture* texture;
        int w;
        int h;
    };

    // A label's text as fitted into its box, and where it goes on screen.
    struct Placed {
        TextTexture* texture = nullptr;  // none for an empty text
        struct {
            float x = 0, y = 0, w = 0, h = 0;
        } rect;
        int pixels = 0;  // the size asked for
    };

    void DrawImage(const ImageDraw& image);
    Placed PlaceLabel(const LabelLook& label, const std::string& text);
    void DrawLabel(const LabelLook& label, const std::string& text);
    void DrawTextEdit(const TextEditDraw& edit);
    // The paper over `clip`, its tiles laid from the view's corner.
    void ApplyFilter(const FrameFilter& filter, const SDL_Rect& view, const SDL_Rect& clip);
    SDL_Rect ViewRect(const DrawList& frame) const;
    // Whether the kept picture was drawn under the same view, filter, size and fit.
    bool SameSetting(const DrawList& frame, const ViewFit& fit, const PixelSize& output) const;
    // What to redraw over the kept picture; none when the frame is better drawn whole.
    std::optional<DirtyRegion> Changed(const DrawList& frame, const std::vector<uint64_t>& hashes);
    // The pixels a command may touch; none for those the whole frame is drawn for (clips, inputs).
    std::optional<ScreenRect> Bounds(const DrawCommand& command);
    void DrawWhole(const DrawList& frame);
    void DrawParts(const DrawList& frame, const DirtyRegion& region);
    // The frame inside `area` (the view, or a part of it being mended).
    void DrawArea(const DrawList& frame, const SDL_Rect& area, bool skipOutside);
    void DrawParticle(const ParticleDraw& particle);
    TTF_Font* Font(int pixels, bool bold) const;
    // The text fitted into a box of boxW x boxH pixels: wrapped, and made smaller when it would
    // not fit otherwise. `rgba` is the colour at full opacity.
    TextTexture* Text(const std::string& text, int pixels, bool bold, uint32_t rgba, int boxW,
                      int boxH);
    // A paper tile already at the size it is laid at: a scaled copy cut by a clip would sample
    // the tile differently from an uncut one, and a mended part would show a seam.
    SDL_Texture* PaperTexture(int type, int tile);

    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;  // off-screen only
    SDL_Renderer* _renderer = nullptr;
    bool _ttfReady = false;
    mutable std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<TextKey, TextTexture> _texts;
    std::list<TextKey> _textOrder;                       // oldest first, for eviction
    std::map<std::pair<int, int>, SDL_Texture*> _paper;  // by look and tile size
    ViewFit _fit;                                        // of the frame being drawn
    std::optional<ScreenRect> _caret;                    // of the input being edited, as last drawn
    // The last frame drawn, kept with its commands' hashes to find what the next one changes.
    DrawList _drawn;
    std::vector<uint64_t> _drawnHashes;
    PixelSize _drawnOutput;
    ViewFit _drawnFit;
    bool _haveDrawn = false;
    bool _keepsPicture = true;  // the picture drawn stays there for the next frame to mend
    std::vector<ScreenRect> _redrawn;
};

}  // namespace platform
