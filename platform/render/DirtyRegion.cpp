#include "platform/render/DirtyRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {
namespace {

// Anti-aliased edges, rounded corners and the back end's rounding stay within these pixels.
constexpr float kMargin = 3;

ScreenRect Around(float cx, float cy, float halfW, float halfH) {
    const int x1 = static_cast<int>(std::floor(cx - halfW - kMargin));
    const int y1 = static_cast<int>(std::floor(cy - halfH - kMargin));
    const int x2 = static_cast<int>(std::ceil(cx + halfW + kMargin));
    const int y2 = static_cast<int>(std::ceil(cy + halfH + kMargin));
    return {x1, y1, x2 - x1, y2 - y1};
}

bool Empty(const ScreenRect& r) {
    return r.width <= 0 || r.height <= 0;
}

long AreaOf(const ScreenRect& r) {
    return Empty(r) ? 0 : static_cast<long>(r.width) * r.height;
}

}  // namespace

ChangedCommands FindChanges(const std::vector<uint64_t>& before,
                            const std::vector<uint64_t>& after) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    size_t end = 0;  // commands shared at the end
    while (end < shorter - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    ChangedCommands changes;
    const size_t beforeEnd = before.size() - end, afterEnd = after.size() - end;
    if (beforeEnd - start == afterEnd - start) {
        // The same number in between: a command keeps its index, and only what differs counts.
        for (size_t i = start; i < beforeEnd; ++i) {
            if (before[i] == after[i]) continue;
            changes.before.push_back(i);
            changes.after.push_back(i);
        }
        return changes;
    }
    for (size_t i = start; i < beforeEnd; ++i)
        changes.before.push_back(i);
    for (size_t i = start; i < afterEnd; ++i)
        changes.after.push_back(i);
    return changes;
}

std::optional<ScreenRect> ShapeBounds(const DrawCommand& command, const ViewFit& fit) {
    if (const auto* image = std::get_if<ImageDraw>(&command)) {
        // As the back ends draw it: circles and triangles upright, other shapes turned.
        const float w = image->size.x * std::fabs(image->scale.x) * fit.scale;
        const float h = image->size.y * std::fabs(image->scale.y) * fit.scale;
        if (w < 0.5f || h < 0.5f || image->fillAmount <= 0) return ScreenRect{};
        const float cx = fit.ToScreenX(image->centre.x), cy = fit.ToScreenY(image->centre.y);
        if (image->shape == ImageShape::Circle) {
            const float r = std::min(w, h) / 2;
            return Around(cx, cy, r, r);
        }
        const bool straight = std::fabs(std::fmod(image->rotation, 360.0f)) < 0.5f;
        if (image->shape == ImageShape::Triangle || straight) return Around(cx, cy, w / 2, h / 2);
        const float r = image->rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        return Around(cx, cy, (w * c + h * s) / 2, (w * s + h * c) / 2);
    }
    if (const auto* particle = std::get_if<ParticleDraw>(&command)) {
        // A heart's lobes reach a little past its radius.
        const float r = particle->size * fit.scale / 2 * 1.1f;
        return Around(fit.ToScreenX(particle->position.x), fit.ToScreenY(particle->position.y), r,
                      r);
    }
    return std::nullopt;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return !Empty(Intersection(a, b));
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.width, b.x + b.width);
    const int y2 = std::max(a.y + a.height, b.y + b.height);
    return {x1, y1, x2 - x1, y2 - y1};
}

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.width, b.x + b.width);
    const int y2 = std::min(a.y + a.height, b.y + b.height);
    if (x2 <= x1 || y2 <= y1) return {};
    return {x1, y1, x2 - x1, y2 - y1};
}

void DirtyRegion::Add(const ScreenRect& rect) {
    if (Empty(rect)) return;
    ScreenRect joined = rect;
    // Whatever the new rectangle meets joins it, and whatever the joined one then meets.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = _rects.begin(); it != _rects.end(); ++it) {
            if (!Overlap(*it, joined)) continue;
            joined = Union(*it, joined);
            _rects.erase(it);
            grew = true;
            break;
        }
    }
    if (_rects.size() < _max || _rects.empty()) {
        _rects.push_back(joined);
        return;
    }
    auto best = _rects.begin();
    long growth = std::numeric_limits<long>::max();
    for (auto it = _rects.begin(); it != _rects.end(); ++it) {
        const long g = AreaOf(Union(*it, joined)) - AreaOf(*it);
        if (g < growth) {
            growth = g;
            best = it;
        }
    }
    const ScreenRect merged = Union(*best, joined);
    _rects.erase(best);
    Add(merged);  // it may now meet another one
}

long DirtyRegion::Area() const {
    long area = 0;
    for (const ScreenRect& r : _rects)
        area += AreaOf(r);
    return area;
}

}  // namespace platform
