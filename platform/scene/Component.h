#pragma once
// A component lives on a scene object and receives the engine's lifecycle calls, in the engine's
// order: Awake (when its object first becomes active), OnEnable, Start (before its first Update),
// Update and LateUpdate every frame while active and enabled, OnDisable, and OnDestroy. Pause and
// quit calls reach every awake component. Its timed sequences stop when its object is deactivated;
// its sequences, delayed calls and tweens all end when it is destroyed.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Scheduler.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;
struct EngineServices;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *_object; }
    Transform& transform() const;
    Engine& engine() const;
    EngineServices& services() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component.
    RoutineHandle StartCoroutine(Sequence sequence);
    void StopAllCoroutines();
    // Delayed calls by name.
    void Invoke(std::string name, double delay, std::function<void()> call);
    void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    TweenManager& Tweens() const;
    const FrameClock& Time() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
    bool _destroyed = false;
};

}  // namespace platform
