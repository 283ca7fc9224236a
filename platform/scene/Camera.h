#pragma once
// The orthographic camera: its object's position is the centre of the view, and the view shows
// viewSize world units, fitted into the window with its aspect kept.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    // The cameras alive, in the order they were made: the draw pass picks its camera here every
    // frame instead of searching the whole scene tree for one.
    static const std::vector<Camera*>& Alive();

    Vec2 viewSize{540, 960};
    Color clearColor{1, 1, 1, 1};
    int depth = 0;  // with several cameras, the highest draws last
    // Every label's font size is drawn this many times larger (the player's text size); labels
    // keep their boxes and the renderer fits the larger text into them.
    float textScale = 1;
};

}  // namespace platform
