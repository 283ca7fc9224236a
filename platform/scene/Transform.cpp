/*
 * Works out world values by walking up the parents on each call. Nothing is cached, so a change to
 * a parent shows in its descendants at once, at a cost that grows with depth. Mapping outwards
 * applies scale, rotation and then position at each level; mapping inwards undoes them in reverse,
 * starting from the outermost parent.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

const Transform* ParentTransform(const SceneObject& o) {
    return o.Parent() ? &o.Parent()->transform() : nullptr;
}

}  // namespace

Vec2 Transform::LocalToWorld(Vec2 local) const {
    // The order matters: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes (2, 0), then
    // (0, 2), then (5, 2).
    Vec2 p = Rotate(local * localScale, localRotation) + localPosition;
    const Transform* parent = ParentTransform(_owner);
    return parent ? parent->LocalToWorld(p) : p;
}

Vec2 Transform::WorldToLocal(Vec2 world) const {
    const Transform* parent = ParentTransform(_owner);
    Vec2 p = parent ? parent->WorldToLocal(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    // A zero scale has no inverse, so that axis yields 0 instead of a division by zero.
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec2 Transform::Position() const {
    const Transform* parent = ParentTransform(_owner);
    return parent ? parent->LocalToWorld(localPosition) : localPosition;
}

void Transform::SetPosition(Vec2 world) {
    const Transform* parent = ParentTransform(_owner);
    localPosition = parent ? parent->WorldToLocal(world) : world;
}

float Transform::Rotation() const {
    const Transform* parent = ParentTransform(_owner);
    return (parent ? parent->Rotation() : 0) + localRotation;
}

void Transform::SetRotation(float world) {
    const Transform* parent = ParentTransform(_owner);
    // Under a parent turned by 30, a world rotation of 90 is stored as 60.
    localRotation = world - (parent ? parent->Rotation() : 0);
}

Vec2 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(_owner);
    // Scales are multiplied axis by axis without regard to rotation, so a child turned by 90 under
    // a parent scaled (2, 1) still reports (2, 1).
    return parent ? parent->LossyScale() * localScale : localScale;
}

}  // namespace platform
