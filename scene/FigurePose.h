#pragma once
// The poses of the stick man by the grave, read from his animation controller's parameters: he
// stands with his head low after a lost round, lies on the ground when "isDead" is set and throws
// his arms up when "inPain" is set. A revive makes him jump for joy.
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace scene {

class FigurePose : public platform::Component {
public:
    enum class Pose { Sad, Pain, Dead };

    platform::Animator* animator = nullptr;
    platform::Transform* body = nullptr;      // turns about the feet
    platform::Transform* armLeft = nullptr;   // turns about the shoulder
    platform::Transform* armRight = nullptr;  // turns about the shoulder

    static Pose PoseFor(bool dead, bool inPain);
    Pose Current() const { return _pose; }
    // A hop with both arms up.
    void Cheer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool animate);

    Pose _pose = Pose::Sad;
};

}  // namespace scene
