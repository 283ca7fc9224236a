#pragma once
// Runs one of two scene actions on its first frame: FirstRun while the player has unlocked no
// level yet, NotFirstRun afterwards.
#include <functional>

#include "platform/scene/Component.h"

namespace ZYR {

class FirstRunComponent : public platform::Component {
public:
    std::function<void()> FirstRun;
    std::function<void()> NotFirstRun;

protected:
    void Start() override;
};

}  // namespace ZYR
