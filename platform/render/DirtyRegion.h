#pragma once
// What of the last frame drawn must be drawn again: the commands that changed between two frames
// (by a hash of each), and the few rectangles of drawing pixels that cover them before and after.
// A back end that keeps its last picture redraws only those rectangles, under a clip; a small
// figure walking over the page then costs its own few pixels instead of the whole page.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewFit.h"

namespace platform {

// The indices of the commands that differ between two frames: what the two lists share at their
// start and at their end is the same, and in between, when both frames hold as many commands,
// only the indices whose hashes differ; else every command in between.
struct ChangedCommands {
    std::vector<size_t> before;  // indices into the earlier frame
    std::vector<size_t> after;   // indices into the later frame
};
ChangedCommands FindChanges(const std::vector<uint64_t>& before,
                            const std::vector<uint64_t>& after);

// The pixels a picture or a particle may touch, a little generous (round edges, outlines):
// empty when it draws nothing. None for the commands whose extent only the back end knows (text)
// or that change the drawing state (clips).
std::optional<ScreenRect> ShapeBounds(const DrawCommand& command, const ViewFit& fit);

bool Overlap(const ScreenRect& a, const ScreenRect& b);
ScreenRect Union(const ScreenRect& a, const ScreenRect& b);
// Empty (zero width or height) when they do not meet.
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b);

// A few rectangles that cover everything added: rectangles that meet are joined, and past the
// limit the new one joins the one it grows least.
class DirtyRegion {
public:
    explicit DirtyRegion(size_t maxRects = 4) : _max(maxRects) {}
    void Add(const ScreenRect& rect);
    const std::vector<ScreenRect>& Rects() const { return _rects; }
    long Area() const;

private:
    size_t _max;
    std::vector<ScreenRect> _rects;
};

}  // namespace platform
