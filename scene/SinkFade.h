#pragma once
// Fades its object out as it sinks below its resting height, so that the gallows, lowered for
// the end-of-round scenery, goes into the ground instead of showing behind the letters.
#include "platform/scene/Component.h"

namespace platform {
class OpacityGroup;
}

namespace scene {

class SinkFade : public platform::Component {
public:
    float restY = 0;  // local height at which it shows fully
    float depth = 1;  // how far below that it is gone
    // The alpha at a local height: 1 at rest or above, 0 at depth or below.
    static float AlphaAt(float y, float restY, float depth);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::OpacityGroup* _group = nullptr;
};

}  // namespace scene
