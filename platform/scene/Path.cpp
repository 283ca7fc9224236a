/*
 * Converts waypoints between local and world space on each call, so the path follows its object
 * when that moves, turns or scales.
 */
#include "platform/scene/Path.h"

#include "platform/scene/SceneObject.h"

namespace platform {

Vec2 Path::WorldPoint(size_t index) const {
    const Transform& t = gameObject().transform();
    return index < points.size() ? t.LocalToWorld(points[index]) : t.Position();
}

void Path::SetWorldPoint(size_t index, Vec2 world) {
    if (index < points.size()) points[index] = gameObject().transform().WorldToLocal(world);
}

}  // namespace platform
