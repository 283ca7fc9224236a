#pragma once
// An on/off control. Its graphic (a check mark), when it has one, is active exactly while on;
// setting the value it already has changes nothing and tells no one.
#include "platform/core/CallbackList.h"
#include "platform/scene/Component.h"

namespace platform {

class SceneObject;

class Toggle : public Component {
public:
    explicit Toggle(bool on = false) : _isOn(on) {}
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    CallbackList<bool> onValueChanged;
    SceneObject* graphic = nullptr;

private:
    bool _isOn;
};

}  // namespace platform
