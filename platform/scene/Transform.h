#pragma once
// The 2D transform of a scene object: position, rotation (degrees) and scale relative to its
// parent, plus the layout size that interface elements and hit tests use.
#include "platform/scene/Math.h"

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    Vec2 localPosition{};
    float localRotation = 0;
    Vec2 localScale{1, 1};
    Vec2 size{0, 0};  // layout size in world units (interface elements, hit tests)

    SceneObject& Object() const { return _owner; }

    Vec2 Position() const;  // world position
    void SetPosition(Vec2 world);
    float Rotation() const;  // world rotation
    void SetRotation(float world);
    Vec2 LossyScale() const;

    // Maps a point of this object's local space to world space, and back.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

private:
    SceneObject& _owner;
};

}  // namespace platform
