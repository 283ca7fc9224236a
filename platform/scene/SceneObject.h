#pragma once
// A node of the scene graph: a name, an active flag, a transform, components and children.
// Objects are found by name path ("GameView/Keyboard") and made from prefabs: functions that fill
// a fresh object with its components and children.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;
class Engine;
class SceneObject;

using Prefab = std::function<void(SceneObject&)>;

class SceneObject {
public:
    SceneObject(std::string name, Scene& scene, SceneObject* parent);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return _scene; }
    Engine& GetEngine() const;
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyPending; }

    // Hierarchy.
    SceneObject* Parent() const { return _parent; }
    SceneObject& CreateChild(std::string name);
    SceneObject& Instantiate(const Prefab& prefab, std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    SceneObject* Child(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    size_t ChildCount() const { return _children.size(); }
    // Moves this object under another parent (as its last child); the local transform is kept.
    void SetParent(SceneObject& parent);
    void SetAsLastSibling();
    int SiblingIndex() const;
    // A descendant by name path, "A/B/C"; nullptr when there is none.
    SceneObject* Find(std::string_view path) const;
    // "Scene/Parent/Name".
    std::string Path() const;

    // Marks the object and its subtree for destruction at the end of the frame.
    void Destroy();

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto& child : _children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Engine internals: lifecycle propagation.
    void VisitComponents(const std::function<void(Component&)>& visit, bool activeOnly);
    // The components of the active part of this object's tree, in visiting order, appended to
    // `out`: the frame's three passes take their snapshot here without a call per component.
    void CollectActiveComponents(std::vector<Component*>& out) const;

private:
    friend class Engine;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void PropagateActivation(bool nowActive);
    void DestroyNow();

    std::string _name;
    Scene& _scene;
    SceneObject* _parent;
    Transform _transform;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _instantiating = false;  // being filled by a prefab: SetActive records the wish
    bool _requestedActive = true;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
};

}  // namespace platform
