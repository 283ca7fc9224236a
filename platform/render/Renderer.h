#pragma once
// What the frame loop asks of its drawing back end. Render records the frame (the draw pass),
// compares it with the last one drawn and hands it to the back end only when it differs, so an
// idle menu costs next to nothing. The SDL renderer draws into a window; the null renderer
// (headless runs, tests) keeps what it was handed.
#include <cstdint>
#include <optional>

#include "platform/render/DrawList.h"
#include "platform/render/ViewFit.h"
#include "platform/scene/Math.h"

namespace platform {

class Engine;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// A rectangle in window points.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of every loaded scene through the engine's camera, unless it would look
    // exactly like the last one drawn; returns whether it drew. A back end that is not working
    // draws nothing.
    bool Render(const Engine& engine);
    // The next Render draws whatever happens (the window was uncovered or resized).
    void Invalidate() {
        _lastHash = 0;
        _wholeFrameAsked = true;
    }

    // Window points to world units of the last frame drawn (for touches and clicks).
    Vec2 ScreenToWorld(int x, int y) const { return _fit.ScreenToWorld(x, y); }
    // The window's size in points (touches arrive as fractions of it).
    virtual PixelSize WindowSize() const = 0;
    // Where the caret of the text input being edited was last drawn, in window points; none when
    // no input is being edited or the back end does not measure text.
    virtual std::optional<ScreenRect> CaretRect() const { return std::nullopt; }

protected:
    Renderer() = default;
    virtual bool Working() const = 0;
    // The size drawn at, in pixels (more than the window's points on high-density screens).
    virtual PixelSize OutputSize() const = 0;
    // Draws the recorded frame fitted into the output (with no view: the letterbox only).
    virtual void Draw(const DrawList& frame, const ViewFit& fit) = 0;
    // Whether the frame being drawn must be drawn whole (the window's picture was lost); a back
    // end that keeps its last picture may otherwise redraw only what changed.
    bool WholeFrameAsked() const { return _wholeFrameAsked; }

private:
    DrawList _frame;
    ViewFit _fit;
    uint64_t _lastHash = 0;
    bool _wholeFrameAsked = false;
};

}  // namespace platform
