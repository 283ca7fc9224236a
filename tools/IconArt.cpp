/*
 * Paints the icon once at the master size and derives the smaller pictures from it. Draw renders
 * through a software renderer into an SDL surface and copies the pixels to _master, which Scaled
 * then averages block by block. Draw has to succeed first: until then _master is empty and Scaled
 * returns an empty vector.
 */
#include "tools/IconArt.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <cstring>

namespace tools {
namespace {

struct Rgb {
    Uint8 r, g, b;
};
constexpr Rgb kPaper{0xfd, 0xf8, 0xec};
constexpr Rgb kEdge{0xd9, 0xcf, 0xb8};
constexpr Rgb kPencil{0x2b, 0x2b, 0x2b};
constexpr Rgb kAccent{0xf4, 0xa6, 0x3a};

// The drawing is laid out on a 512 grid and scaled to the master size.
constexpr int kScale = IconArt::kMasterSize / 512;
// The scale is 1536 / 512 = 3, so grid point 496 lands on pixel 1488, well inside Sint16.
Sint16 S(int v) {
    return static_cast<Sint16>(v * kScale);
}

void Line(SDL_Renderer* r, int x1, int y1, int x2, int y2, int width, Rgb c) {
    // The library takes the thickness as a Uint8, so a grid width may be 85 at most (255 pixels);
    // the widest stroke here, 26, gives 78.
    thickLineRGBA(r, S(x1), S(y1), S(x2), S(y2), static_cast<Uint8>(width * kScale), c.r, c.g, c.b,
                  255);
    // Round ends, so that the strokes meet like pencil lines.
    filledCircleRGBA(r, S(x1), S(y1), S(width) / 2, c.r, c.g, c.b, 255);
    filledCircleRGBA(r, S(x2), S(y2), S(width) / 2, c.r, c.g, c.b, 255);
}

void Paint(SDL_Renderer* r) {
    // Cleared to full transparency, so the corners outside the rounded tile stay see-through.
    // Later shapes cover earlier ones, which makes the order of the calls below part of the
    // picture.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // The paper tile with a soft edge, and the orange ground.
    roundedBoxRGBA(r, S(16), S(16), S(496), S(496), S(96), kEdge.r, kEdge.g, kEdge.b, 255);
    // Inset by 12 grid units on each side, which leaves a rim of the edge colour 36 pixels wide.
    roundedBoxRGBA(r, S(28), S(28), S(484), S(484), S(86), kPaper.r, kPaper.g, kPaper.b, 255);
    roundedBoxRGBA(r, S(60), S(392), S(452), S(440), S(24), kAccent.r, kAccent.g, kAccent.b, 255);
    // The gallows: post, beam, brace and rope.
    constexpr int w = 26;
    Line(r, 140, 400, 140, 88, w, kPencil);
    Line(r, 140, 88, 340, 88, w, kPencil);
    Line(r, 140, 150, 200, 88, w - 6, kPencil);
    Line(r, 340, 88, 340, 140, w - 8, kPencil);
    // The figure: a ring for the head, then body, arms and legs.
    filledCircleRGBA(r, S(340), S(182), S(46), kPencil.r, kPencil.g, kPencil.b, 255);
    // The inner radius is 46 - 26 + 6 = 26, so the ring is 20 units thick. It is filled with paper
    // colour and not cut out, and it also covers the end of the rope.
    filledCircleRGBA(r, S(340), S(182), S(46 - w + 6), kPaper.r, kPaper.g, kPaper.b, 255);
    Line(r, 340, 228, 340, 318, w, kPencil);
    Line(r, 340, 250, 290, 292, w - 4, kPencil);
    Line(r, 340, 250, 390, 292, w - 4, kPencil);
    Line(r, 340, 318, 300, 380, w - 4, kPencil);
    Line(r, 340, 318, 380, 380, w - 4, kPencil);
}

}  // namespace

bool IconArt::Draw(std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kMasterSize, kMasterSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("no surface: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    Paint(renderer);
    // SDL may still hold batched drawing; presenting carries it out before the pixels are copied.
    SDL_RenderPresent(renderer);
    _master.assign(static_cast<size_t>(kMasterSize) * kMasterSize * 4, 0);
    SDL_LockSurface(surface);
    for (int y = 0; y < kMasterSize; ++y) {
        // Copied row by row because the surface's pitch may exceed the 6144 bytes of a row, while
        // _master has no padding.
        std::memcpy(
            _master.data() + static_cast<size_t>(y) * kMasterSize * 4,
            static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
            static_cast<size_t>(kMasterSize) * 4);
    }
    SDL_UnlockSurface(surface);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return true;
}

std::vector<std::uint8_t> IconArt::Scaled(int size) const {
    // The size is tested before the remainder, so zero never divides. Size 256 gives blocks of 6 x
    // 6 pixels; 1000 leaves a remainder and returns nothing.
    if (size <= 0 || kMasterSize % size != 0 || _master.empty()) return {};
    const int k = kMasterSize / size;
    std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The colours weighted by their cover, so that the edges do not turn dark.
            double sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy) {
                const std::uint8_t* p =
                    _master.data() + (static_cast<size_t>(y * k + dy) * kMasterSize + x * k) * 4;
                for (int dx = 0; dx < k; ++dx, p += 4) {
                    const double a = p[3];
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                }
            }
            // With two opaque pixels of red 253 and two clear ones, red is 2 * 253 * 255 / 510 =
            // 253, where a plain average would give about 127. Cover is divided by all four
            // pixels: 127.5, rounded to 128. A fully clear block has no weight to divide by and
            // stays zero.
            std::uint8_t* o = out.data() + (static_cast<size_t>(y) * size + x) * 4;
            for (int c = 0; c < 3; ++c)
                o[c] = sum[3] > 0 ? static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5) : 0;
            o[3] = static_cast<std::uint8_t>(sum[3] / (k * k) + 0.5);
        }
    }
    return out;
}

}  // namespace tools
