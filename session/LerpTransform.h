#pragma once
// Glides its object to a marker's pose: position linearly, rotation the shortest way round, one
// step per frame over a fixed duration, then runs its completion actions.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Transform;
}

namespace ZYR {

class LerpTransform : public platform::Component {
public:
    float _duration = 0.75f;

    void MoveTo(const platform::Transform& marker, std::function<void()> onComplete = nullptr);
    bool IsMoving() const { return _moving; }

protected:
    void Update() override;

private:
    platform::Vec2 _fromPosition{};
    platform::Vec2 _toPosition{};
    float _fromRotation = 0;
    float _toRotation = 0;
    float _elapsed = 0;
    bool _moving = false;
    std::vector<std::function<void()>> _onComplete;
};

}  // namespace ZYR
