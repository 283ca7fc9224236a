#pragma once
// The cat's poses, played from its animation parameters: it walks at "speed" 0.5 and runs at 2
// (legs swinging, body bobbing, a footstep puff as each paw lands), stands at 0, hops when
// "doJump" fires, and curls up with closed eyes and a drifting "z" while "sleep" holds. Its
// heading turns it from side-on to facing the player.
//
// It is drawn on twos, as a pencil flip-book is: the drawing changes twelve times a second and
// holds between (the page is redrawn only when something on it changes, so a cat that moved every
// frame would cost a full redraw every frame).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Transform;
}

namespace companions {
class PetAnimator;
class PetController;
class PetEvents;
}  // namespace companions

namespace scene {

class PetPose : public platform::Component {
public:
    struct Parts {
        companions::PetAnimator* animator = nullptr;
        companions::PetEvents* steps = nullptr;
        const companions::PetController* heading = nullptr;
        platform::Transform* body = nullptr;  // everything above the feet: bobs and hops
        platform::Transform* side = nullptr;  // the side-on body, flipped to face the way it goes
        platform::Transform* head = nullptr;
        platform::Transform* legs[4] = {};  // front near, front far, back near, back far
        platform::Transform* tail = nullptr;
        platform::Transform* eyes[2] = {};
        platform::Transform* snooze = nullptr;  // the "z" of a sleeping cat
    };
    void Attach(const Parts& parts) { _parts = parts; }

    // Seconds into the hop now playing; negative when none plays.
    float JumpTime() const { return _jump; }

protected:
    void Update() override;

private:
    void Step(float before, float after, bool running);

    Parts _parts;
    float _phase = 0;  // of the walk cycle, 0..1
    float _jump = -1;
    float _clock = 0;
    float _sinceFlip = 1;       // seconds since the drawing last changed
    platform::Vec2 _shownAt{};  // where the feet are drawn, in world units
    float _lift = 0;
};

}  // namespace scene
