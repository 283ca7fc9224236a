#pragma once
// The renderer of headless runs and tests: draws nothing, and keeps every frame it was handed
// (how many, and the last one's draw list), so a test sees what a window would have shown.
#include "platform/render/Renderer.h"

namespace platform {

class NullRenderer : public Renderer {
public:
    // The window a phone-shaped view fits exactly, at one pixel per point.
    explicit NullRenderer(PixelSize window = {540, 960}) : _window(window) {}

    PixelSize WindowSize() const override { return _window; }

    int FramesDrawn() const { return _framesDrawn; }
    const DrawList& LastFrame() const { return _last; }

protected:
    bool Working() const override { return true; }
    PixelSize OutputSize() const override { return _window; }
    void Draw(const DrawList& frame, const ViewFit& fit) override;

private:
    PixelSize _window;
    int _framesDrawn = 0;
    DrawList _last;
};

}  // namespace platform
