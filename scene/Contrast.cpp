/*
 * Turns colours into a luminance and two luminances into a contrast ratio, which then picks the
 * caption colour for a fill.
 */
#include "scene/Contrast.h"

#include <algorithm>
#include <cmath>

#include "scene/Palette.h"

namespace scene {
namespace {

// Dark channels up to 0.04045 follow a straight line, brighter ones a power curve.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float Luminance(platform::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(platform::Color a, platform::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours
    // give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

platform::Color Over(platform::Color top, platform::Color bottom) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a),
            top.b * a + bottom.b * (1 - a), 1};
}

platform::Color CaptionOn(platform::Color fill) {
    // A tie goes to the card colour.
    return ContrastRatio(Palette::Card, fill) >= ContrastRatio(Palette::Ink, fill) ? Palette::Card
                                                                                   : Palette::Ink;
}

}  // namespace scene
