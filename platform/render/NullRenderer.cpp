#include "platform/render/NullRenderer.h"

namespace platform {

void NullRenderer::Draw(const DrawList& frame, const ViewFit&) {
    ++_framesDrawn;
    _last = frame;
}

}  // namespace platform
