/*
 * Walks the object along its path by spending a distance budget each frame. StartMove resets the
 * walk, Update covers as many segments as the budget allows, and Arrive picks the next target and
 * then runs the waypoint's actions. Those actions can call back into the mover, so the loop checks
 * the moving and paused state again before each segment.
 */
#include "platform/scene/PathMover.h"

#include <cmath>

#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/scene/Path.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void PathMover::SetPath(Path* path) {
    _path = path;
}

void PathMover::StartMove() {
    ++_walk;
    _paused = false;
    _pauseLeft = 0;
    _current = -1;
    _target = 0;
    if (!_path || _path->Count() == 0) {
        _moving = false;
        Log::Warning("PathMover on '" + gameObject().Name() +
                     "': the path has no waypoints; standing still");
        return;
    }
    _moving = true;
    if (!moveToPath) {
        transform().SetPosition(_path->WorldPoint(0));
        // The first waypoint's actions therefore run inside StartMove, before it returns to its
        // caller.
        Arrive(0);
    }
}

void PathMover::Stop() {
    ++_walk;
    _moving = false;
    _paused = false;
    _pauseLeft = 0;
}

void PathMover::Pause(float seconds) {
    if (!_moving) return;
    _paused = true;
    _pauseLeft = seconds > 0 ? seconds : 0;
}

void PathMover::Resume() {
    _paused = false;
    _pauseLeft = 0;
}

std::vector<PathMover::Action>& PathMover::ActionsAt(size_t waypoint) {
    // Growing the outer vector can move the lists, so don't keep a returned reference across a
    // call for a higher waypoint.
    if (_actions.size() <= waypoint) _actions.resize(waypoint + 1);
    return _actions[waypoint];
}

void PathMover::ClearActions() {
    for (auto& list : _actions)
        list.clear();
}

void PathMover::Update() {
    if (!_moving) return;
    const float dt = Time().DeltaTime();
    if (_paused) {
        // Paused with no time left means an open-ended pause, which only Resume, Stop or a new
        // StartMove ends.
        if (_pauseLeft <= 0) return;
        _pauseLeft -= dt;
        if (_pauseLeft > 0) return;
        _paused = false;
        _pauseLeft = 0;
    }
    float budget = speed * unitsPerSpeed * dt;
    // A path whose waypoints all sit on one spot would otherwise be walked round for ever in one
    // frame: a frame reaches each waypoint at most once.
    size_t arrivals = _path ? _path->Count() + 1 : 0;
    // With a budget of 10 and waypoints 4 and then 20 units apart, the object reaches the first
    // and goes 6 units towards the second in the same frame.
    while (_moving && !_paused && budget > 0 && arrivals-- > 0) {
        if (!_path || _path->Count() == 0) {
            Stop();
            return;
        }
        const Vec2 here = transform().Position();
        const Vec2 to = _path->WorldPoint(_target) - here;
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        // A zero-length step keeps the previous direction and avoids dividing by zero.
        if (length > 0) _direction = to * (1 / length);
        if (length > budget) {
            transform().SetPosition(here + to * (budget / length));
            return;
        }
        transform().SetPosition(here + to);
        budget -= length;
        Arrive(_target);
    }
}

void PathMover::Arrive(size_t waypoint) {
    _current = static_cast<int>(waypoint);
    const size_t count = _path->Count();
    // The target is settled before the actions run, so a StartMove or Stop made by an action isn't
    // overwritten afterwards.
    if (waypoint + 1 < count) {
        _target = waypoint + 1;
    } else if (_path->loop && count > 1) {
        _target = 0;
    } else {
        _moving = false;  // the end of the path
    }
    if (waypoint >= _actions.size()) return;
    // A copy: an action may change the lists (a new walk clears them).
    const std::vector<Action> actions = _actions[waypoint];
    const uint64_t walk = _walk;
    for (const Action& action : actions) {
        // Pause leaves the walk number alone, so the remaining actions of this waypoint still run
        // after one of them pauses.
        if (_walk != walk) return;
        if (action) action();
    }
}

}  // namespace platform
