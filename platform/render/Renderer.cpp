/*
 * Runs the frame step the back ends share; a frame without a view skips the hash test and is drawn
 * with the earlier fit.
 */
#include "platform/render/Renderer.h"

#include "platform/render/DrawPass.h"

namespace platform {

bool Renderer::Render(const Engine& engine) {
    if (!Working()) return false;
    const PixelSize output = OutputSize();
    const PixelSize window = WindowSize();
    const float pixelRatio =
        window.width > 0 ? static_cast<float>(output.width) / static_cast<float>(window.width) : 1;
    _fit.pixelRatio = pixelRatio;
    RecordFrame(engine, _frame);
    if (_frame.view) {
        const uint64_t hash = FrameHash(_frame, output.width, output.height);
        if (hash == _lastHash) return false;
        _lastHash = hash;
        _fit =
            ViewFit::For(_frame.view->centre, _frame.view->viewSize, output.width, output.height);
        // The new fit starts at ratio 1; 1080 output pixels over 540 points need 2.
        _fit.pixelRatio = pixelRatio;
    }
    Draw(_frame, _fit);
    // Cleared after Draw, which can read it through WholeFrameAsked.
    _wholeFrameAsked = false;
    return true;
}

}  // namespace platform
