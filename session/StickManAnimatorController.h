#pragma once
// The animated stick man of the defeat scene: dances, shows pain and lies dead through the
// parameters of its animation controller.
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

namespace ZYR {

class StickManAnimatorController : public platform::Component {
public:
    platform::Animator* _animator = nullptr;
    int _danceCount = 6;
    int r = -1;  // the last dance chosen

    // A dance different from the last when possible.
    void SetRandomDance();
    void StopDance();
    void SetPain(bool inPain);
    void SetDeath(bool inPain);  // the parameter means dead
};

}  // namespace ZYR
