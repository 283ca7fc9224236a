#pragma once
// The camera's paper-drawing filter: which of its looks is on, the paper's background colour
// (the scene's mood colour), and how much of the unfiltered picture shows through. Logic writes
// these; the renderer applies them as a post-process.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class PaperFilter : public Component {
public:
    int type = 1;  // 0 off, 1..3 the three paper looks
    Color backgroundColor{1, 1, 1, 1};
    float blend = 0.5f;  // 0 only the drawing, 1 only the unfiltered picture
    bool active = true;
    bool colorize = true;  // the mood colour tints the page; off for the colourless look
};

}  // namespace platform
