#pragma once
// The coin beside a price: it shows while the price label holds an amount of coins and hides when
// the label says something else (the video that stands in for coins the player lacks).
#include "platform/scene/Component.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace scene {

class PriceCoin : public platform::Component {
public:
    platform::Label* price = nullptr;
    platform::SceneObject* coin = nullptr;

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scene
