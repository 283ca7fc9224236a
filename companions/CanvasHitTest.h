#pragma once
// The interface hit test of the main canvas as the pet sees it: a window pixel is taken back into
// the world through the camera, and it lists an element when the interface hit test finds a tap
// target there (buttons, keys, inputs, lists), or when it lies on one of the shown elements that
// take no taps but must stay in sight (the letter tiles, the clue).
#include <functional>
#include <vector>

#include "companions/InterfaceHitTest.h"
#include "companions/ScreenProjection.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace companions {

class CanvasHitTest : public InterfaceHitTest {
public:
    // `projection` gives the camera and the window size of the moment.
    CanvasHitTest(platform::Engine& engine, std::function<ScreenProjection()> projection,
                  std::vector<const platform::SceneObject*> shown);
    bool Lists(platform::Vec2 pixel) const override;

private:
    platform::Engine& _engine;
    std::function<ScreenProjection()> _projection;
    std::vector<const platform::SceneObject*> _shown;
};

}  // namespace companions
