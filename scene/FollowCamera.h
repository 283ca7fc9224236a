#pragma once
// Keeps its object where the camera is, so the layer under it (the shop, the coins popup) shows
// over whichever view the camera looks at. Its object must sit directly under the scene root.
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

namespace scene {

class FollowCamera : public platform::Component {
public:
    platform::Transform* target = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace scene
