#pragma once
// How the camera's view sits in the window: scaled to fit with its aspect kept, centred
// (letterboxed), in drawing pixels. Back ends draw through it and map touches back with it.
#include <algorithm>

#include "platform/scene/Math.h"

namespace platform {

// The smallest window: two thirds of the 540 x 960 page, where the smallest text of the game
// (18 px) still draws 12 px high. Up to it the picture only scales; the layout stays the same.
constexpr int kMinWindowWidth = 360;
constexpr int kMinWindowHeight = 640;
// The smallest text height, in window pixels, that the smallest window still draws.
constexpr float kReadableTextPixels = 11;

struct ViewFit {
    float scale = 1;    // drawing pixels per world unit
    float offsetX = 0;  // drawing pixel of the view's centre
    float offsetY = 0;
    float camX = 0;  // world point at the view's centre
    float camY = 0;
    float pixelRatio = 1;  // drawing pixels per window point (high-density screens)

    static ViewFit For(Vec2 centre, Vec2 viewSize, int outputW, int outputH) {
        ViewFit f;
        const auto ow = static_cast<float>(outputW), oh = static_cast<float>(outputH);
        f.scale = std::min(ow / viewSize.x, oh / viewSize.y);
        f.offsetX = (ow - viewSize.x * f.scale) / 2 + viewSize.x * f.scale / 2;
        f.offsetY = (oh - viewSize.y * f.scale) / 2 + viewSize.y * f.scale / 2;
        f.camX = centre.x;
        f.camY = centre.y;
        return f;
    }

    // World to drawing pixels.
    float ToScreenX(float x) const { return offsetX + (x - camX) * scale; }
    float ToScreenY(float y) const { return offsetY + (camY - y) * scale; }
    // Window points to world units.
    Vec2 ScreenToWorld(int x, int y) const {
        const float px = static_cast<float>(x) * pixelRatio;
        const float py = static_cast<float>(y) * pixelRatio;
        return {camX + (px - offsetX) / scale, camY - (py - offsetY) / scale};
    }
};

}  // namespace platform
