/*
 * Keeps the object tree and drives the lifecycle of its components. Attaching, switching,
 * instantiating and reparenting all lead to Activate or Deactivate, whose flags on each component
 * make Awake run once and pair each OnDisable with an earlier OnEnable. Parents own their children
 * and components. Destruction has two steps: Destroy marks the object and schedules it with the
 * engine, and DestroyNow runs the closing callbacks through the subtree.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

SceneObject::SceneObject(std::string name, Scene& scene, SceneObject* parent)
    : _name(std::move(name)), _scene(scene), _parent(parent), _transform(*this) {}

SceneObject::~SceneObject() {
    // Children go while this object's components and transform still exist. OnDisable and
    // OnDestroy belong to DestroyNow and aren't called from here.
    _children.clear();
    _components.clear();
}

Engine& SceneObject::GetEngine() const {
    return _scene.GetEngine();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_instantiating) {
        // While a prefab fills the object, only the last wish is kept; Instantiate applies it once
        // the prefab returns.
        _requestedActive = active;
        return;
    }
    if (_activeSelf == active) return;
    // Comparing the effective state before and after means that a switch under an inactive parent
    // changes the flag but runs no callbacks.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool nowActive) {
    // Index loops: a component's Awake or OnEnable may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        // The nested SetActive has already told the components about the newer state, so carrying
        // on would undo its work.
        if (nowActive != ActiveInHierarchy()) return;  // a handler switched us back
        if (nowActive) {
            Activate(*_components[i]);
        } else {
            Deactivate(*_components[i]);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        // A child whose own flag is off was inactive before and stays so, hence its whole subtree
        // is skipped.
        if (_children[i]->_activeSelf) _children[i]->PropagateActivation(nowActive);
    }
}

void SceneObject::Activate(Component& c) {
    if (c._destroyed) return;
    if (!c._awoken) {
        // Set before the call, so that an Awake which switches its object off and on doesn't get
        // run a second time.
        c._awoken = true;
        c.Awake();
    }
    // The state is read again because Awake may have disabled the component or deactivated the
    // object.
    if (c._enabled && !c._onEnableCalled && ActiveInHierarchy()) {
        c._onEnableCalled = true;
        c.OnEnable();
    }
}

void SceneObject::Deactivate(Component& c) {
    if (c._onEnableCalled) {
        c._onEnableCalled = false;
        c.OnDisable();
    }
    // Timed sequences stop with their object; delayed calls and tweens go on.
    GetEngine().GetScheduler().StopAll(&c);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    _components.push_back(std::move(component));
    // On an active object Awake and OnEnable run inside AddComponent, before the caller can set
    // any field. A ParticleEffect added this way has its burst still at 0 in OnEnable. On an
    // inactive object both wait for its activation.
    if (ActiveInHierarchy()) Activate(c);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    _children.push_back(std::make_unique<SceneObject>(std::move(name), _scene, this));
    return *_children.back();
}

SceneObject& SceneObject::Instantiate(const Prefab& prefab, std::string name) {
    // The copy is filled while inactive so that every component sees its siblings, references and
    // children in Awake; it comes alive afterwards, unless the prefab switched it off.
    _children.push_back(std::make_unique<SceneObject>(std::move(name), _scene, this));
    SceneObject& child = *_children.back();
    // The flag is written directly, since the object has no components to notify yet and SetActive
    // would only record a wish once filling starts.
    child._activeSelf = false;
    child._instantiating = true;
    if (prefab) prefab(child);
    child._instantiating = false;
    child.SetActive(child._requestedActive);
    return child;
}

void SceneObject::SetParent(SceneObject& parent) {
    // The root has no parent to be taken from, so it can't be moved.
    if (&parent == _parent || !_parent) return;
    for (const SceneObject* p = &parent; p; p = p->_parent) {
        if (p == this) return;  // would make a cycle
    }
    // Must be read before the parent changes, as the answer depends on the old ancestors.
    const bool was = ActiveInHierarchy();
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Ownership is taken out first; erasing the slot while it still held the pointer would delete
    // this object in the middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    _parent = &parent;
    parent._children.push_back(std::move(self));
    const bool now = ActiveInHierarchy();
    // A move between two active parents changes nothing for the components, so they see no
    // OnDisable or OnEnable.
    if (was != now && _activeSelf) PropagateActivation(now);
}

void SceneObject::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Shifts the later siblings forward and keeps their order: moving B in A, B, C, D gives A, C,
    // D, B.
    std::rotate(it, it + 1, siblings.end());
}

int SceneObject::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // For "A/B" the first round matches "A" and leaves "B", the second matches "B" and leaves
    // nothing. An empty path returns this object itself.
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            // The first live match is final: if two children are called "A", only the first one's
            // subtree is searched. Objects awaiting destruction can't be found, so a replacement
            // of the same name is found at once.
            if (child->_name == segment && !child->_destroyPending) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::Destroy() {
    if (_destroyPending) return;
    _destroyPending = true;
    GetEngine().ScheduleDestroy(*this);
}

void SceneObject::VisitComponents(const std::function<void(Component&)>& visit, bool activeOnly) {
    if (activeOnly && !_activeSelf) return;
    for (size_t i = 0; i < _components.size(); ++i)
        visit(*_components[i]);
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->VisitComponents(visit, activeOnly);
}

void SceneObject::CollectActiveComponents(std::vector<Component*>& out) const {
    // Only flags from this object downwards are tested, so the caller must start at a node whose
    // ancestors are active. The pointers collected are not owning.
    if (!_activeSelf) return;
    for (const auto& component : _components)
        out.push_back(component.get());
    for (const auto& child : _children)
        child->CollectActiveComponents(out);
}

void SceneObject::DestroyNow() {
    // Children first, as they were made last; then this object's own components.
    for (auto& child : _children)
        child->DestroyNow();
    Scheduler& scheduler = GetEngine().GetScheduler();
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        // Closing calls mirror the opening ones: OnDisable only after an OnEnable, OnDestroy only
        // after an Awake. A component that never came alive gets neither.
        if (c->_onEnableCalled) {
            c->_onEnableCalled = false;
            c->OnDisable();
        }
        if (c->_awoken) c->OnDestroy();
        c->_destroyed = true;
        scheduler.ForgetOwner(c.get());
    }
    scheduler.Tweens().Kill(this);
    // The tweens in TransformTweens are filed under the transform's address and hold a reference
    // to it, so they must be gone before the object is freed.
    scheduler.Tweens().Kill(&_transform);
}

}  // namespace platform
