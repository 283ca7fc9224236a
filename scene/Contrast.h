#pragma once
// Legibility of text on its background: the relative luminance and contrast ratio of the web's
// accessibility guidelines, and the caption colour (white or ink) that reads best on a fill.
#include "platform/scene/Math.h"

namespace scene {

// Relative luminance of an opaque colour, 0 (black) to 1 (white).
float Luminance(platform::Color c);
// The contrast ratio of two opaque colours, 1 to 21; body text wants at least 4.5.
float ContrastRatio(platform::Color a, platform::Color b);
// The colour `top` shows over `bottom` once its alpha has been blended in.
platform::Color Over(platform::Color top, platform::Color bottom);
// White or ink, whichever reads better on the fill.
platform::Color CaptionOn(platform::Color fill);

constexpr float kReadableContrast = 4.5f;

}  // namespace scene
