#pragma once
// A path: waypoints in its object's local space, walked in order by a PathMover. A looping path
// goes on from its last waypoint back to its first.
#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class Path : public Component {
public:
    std::vector<Vec2> points;  // local to the path's object
    bool loop = false;

    size_t Count() const { return points.size(); }
    // A waypoint in world space; the origin of the path's object when the index is out of range.
    Vec2 WorldPoint(size_t index) const;
    // Moves a waypoint to a world point; an index out of range changes nothing.
    void SetWorldPoint(size_t index, Vec2 world);
};

}  // namespace platform
