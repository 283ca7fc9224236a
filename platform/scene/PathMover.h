#pragma once
// Moves its object along a Path at a steady speed, waypoint after waypoint, and runs the actions
// listed for a waypoint when the object reaches it. It can first walk from wherever the object
// stands to the path's first waypoint. A path that does not loop ends at its last waypoint.
//
//     mover.SetPath(&path);
//     mover.ActionsAt(1).push_back([&] { mover.Pause(); });  // stop at the second waypoint
//     mover.StartMove();
//
// Actions may pause, stop or restart the mover; a restart (or a stop) drops the rest of the
// actions that were running, since they belonged to the old walk. A path with no waypoints leaves
// the object standing (logged).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class Path;

class PathMover : public Component {
public:
    using Action = std::function<void()>;

    // Path units per second; 0 or less holds the object where it is (it is still "moving").
    float speed = 1;
    // World units per path unit of speed.
    float unitsPerSpeed = 1;
    // Walk from the object's position to the first waypoint before following the path.
    bool moveToPath = false;

    void SetPath(Path* path);
    Path* GetPath() const { return _path; }

    // Starts the walk from the beginning: to the first waypoint (from where the object stands
    // when moveToPath is set, else by placing it there), then on in order.
    void StartMove();
    // Ends the walk where the object stands.
    void Stop();
    // Holds the walk; `seconds` > 0 resumes by itself after that long, 0 waits for Resume.
    void Pause(float seconds = 0);
    void Resume();

    bool IsMoving() const { return _moving; }
    bool IsPaused() const { return _moving && _paused; }
    // The waypoint reached last in this walk; -1 before the first.
    int CurrentPoint() const { return _current; }
    // The waypoint being walked to; -1 when not moving.
    int TargetPoint() const { return _moving ? static_cast<int>(_target) : -1; }
    // The unit direction of the latest step (zero before any).
    Vec2 Direction() const { return _direction; }

    // The actions run, in list order, each time the waypoint is reached.
    std::vector<Action>& ActionsAt(size_t waypoint);
    // Removes every action of every waypoint.
    void ClearActions();

protected:
    void Update() override;

private:
    void Arrive(size_t waypoint);

    Path* _path = nullptr;
    std::vector<std::vector<Action>> _actions;
    bool _moving = false;
    bool _paused = false;
    float _pauseLeft = 0;  // > 0: a timed pause
    size_t _target = 0;
    int _current = -1;
    Vec2 _direction{};
    uint64_t _walk = 0;  // counts restarts and stops, so stale actions are not run
};

}  // namespace platform
