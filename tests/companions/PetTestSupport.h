#pragma once
// What the pet's tests share: a random source that gives the draws a test sets (and 0.5 once
// they run out), and a hit test that lists the pixels of the rectangles a test places.
#include <deque>
#include <vector>

#include "companions/InterfaceHitTest.h"
#include "platform/core/Random.h"

namespace pet_testing {

class ScriptedDraws : public platform::RandomSource {
public:
    std::deque<float> values;
    int Range(int minInclusive, int /*maxExclusive*/) override { return minInclusive; }
    float Value() override {
        if (values.empty()) return 0.5f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

struct PixelRect {
    float left, top, right, bottom;
};

class RectHitTest : public companions::InterfaceHitTest {
public:
    std::vector<PixelRect> rects;
    mutable int asked = 0;
    bool Lists(platform::Vec2 p) const override {
        ++asked;
        for (const PixelRect& r : rects) {
            if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return true;
        }
        return false;
    }
};

}  // namespace pet_testing
