/*
 * Joins a component to its object's engine. Timed work goes to the engine's scheduler with the
 * component as owner, which lets it be stopped per component and forgotten on destruction.
 * Accessors and delayed calls use `_object` unchecked, so they need an attached component.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Component::~Component() {
    if (_object) _object->GetEngine().GetScheduler().ForgetOwner(this);
}

Transform& Component::transform() const {
    return _object->transform();
}
Engine& Component::engine() const {
    return _object->GetEngine();
}
EngineServices& Component::services() const {
    return engine().Services();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Until the object is active and the component awake, only the flag is stored.
    if (!_object || !_object->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_onEnableCalled) {
        // The flag changes before the handler runs: if OnEnable calls SetEnabled(false), the
        // nested call finds it true and still delivers the matching OnDisable.
        _onEnableCalled = true;
        OnEnable();
    } else if (!enabled && _onEnableCalled) {
        _onEnableCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    // Asks whether OnEnable was delivered, since `_enabled` is true from construction.
    return _onEnableCalled && !_destroyed;
}

// When refused, the sequence is dropped and the caller gets an empty handle; Invoke makes no such
// check.
RoutineHandle Component::StartCoroutine(Sequence sequence) {
    // A component whose object is inactive cannot run sequences, as in any engine.
    if (!_object || !_object->ActiveInHierarchy()) return {};
    return engine().GetScheduler().Start(this, std::move(sequence));
}

void Component::StopAllCoroutines() {
    engine().GetScheduler().StopAll(this);
}

void Component::Invoke(std::string name, double delay, std::function<void()> call) {
    engine().GetScheduler().Invoke(this, std::move(name), delay, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delay, double rate,
                                std::function<void()> call) {
    engine().GetScheduler().InvokeRepeating(this, std::move(name), delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    engine().GetScheduler().CancelInvoke(this, name);
}
void Component::CancelInvoke() {
    engine().GetScheduler().CancelInvoke(this);
}
bool Component::IsInvoking(std::string_view name) const {
    return engine().GetScheduler().IsInvoking(this, name);
}

TweenManager& Component::Tweens() const {
    return engine().GetScheduler().Tweens();
}
const FrameClock& Component::Time() const {
    return engine().Clock();
}

}  // namespace platform
