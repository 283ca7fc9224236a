#pragma once
// Draws the active scenes into an SDL window: shapes and pencil strokes through SDL2_gfx, text
// through SDL2_ttf, opacity groups multiplied down the tree, under an orthographic camera fitted
// into the window with its aspect kept (letterboxed), sharp on high-density screens.
#include <SDL.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Camera;
class Engine;
class Image;
class Label;
class PaperFilter;
class ParticleEffect;
class SceneObject;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Hangman";
    bool hidden = false;
};

class SdlRenderer {
public:
    explicit SdlRenderer(const WindowOptions& options);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool Ok() const { return _renderer != nullptr; }
    SDL_Window* Window() const { return _window; }

    // Draws one frame of every loaded scene through the engine's camera. A frame that would look
    // exactly like the last one is not drawn again (an idle menu costs next to nothing); returns
    // whether it drew.
    bool Render(Engine& engine);
    // The next Render draws whatever happens (the window was uncovered or resized).
    void Invalidate() { _lastSignature = 0; }

    // Window pixels to world units of the last camera drawn (for touches and clicks).
    Vec2 ScreenToWorld(int x, int y) const;
    static std::string FontPath(bool bold);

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

    struct DrawItem {
        const SceneObject* object;
        const Image* image;
        const Label* label;
        const ParticleEffect* particles;
        float alpha;
    };
    void Collect(const SceneObject& object, float alpha);
    uint64_t Signature(const Camera& camera, int ow, int oh) const;
    void DrawImage(const SceneObject& object, const Image& image, float alpha);
    void DrawLabel(const SceneObject& object, const Label& label, float alpha);
    void ApplyFilter(const PaperFilter& filter);
    void DrawParticles(const ParticleEffect& effect, float alpha);
    TTF_Font* Font(int pixels, bool bold) const;
    // The text fitted into a box of boxW x boxH pixels: wrapped, and made smaller when it would
    // not fit otherwise.
    TextTexture* Text(const std::string& text, int pixels, bool bold, SDL_Color color, int boxW,
                      int boxH);
    SDL_Texture* PaperTexture(int type);

    // World to window pixels.
    float ToScreenX(float x) const { return _offsetX + (x - _camX) * _scale; }
    float ToScreenY(float y) const { return _offsetY + (_camY - y) * _scale; }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _ttfReady = false;
    mutable std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<TextKey, TextTexture> _texts;
    std::list<TextKey> _textOrder;  // oldest first, for eviction
    std::map<int, SDL_Texture*> _paper;
    float _scale = 1;
    float _offsetX = 0;
    float _offsetY = 0;
    float _camX = 0;
    float _camY = 0;
    float _pixelRatio = 1;  // render pixels per window point (high-density screens)
    std::vector<DrawItem> _items;
    uint64_t _lastSignature = 0;
};

}  // namespace platform
