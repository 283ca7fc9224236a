#pragma once
// Game events: a name, compared exactly, broadcast to every listener registered at that moment.
// Nothing is queued: a listener that is away misses the event. They sit below the scene (the
// engine owns one GameEvents) and need nothing but the callback list (the sending object is passed
// as a pointer to a declared class, so nothing of the scene is included).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackList.h"

namespace platform {

class SceneObject;

struct GameEvent {
    std::string name;
    SceneObject* source = nullptr;  // the sending object; none when code sent it
};

class GameEvents {
public:
    using Handler = std::function<void(const GameEvent&)>;

    void Listen(const void* listener, Handler handler) {
        _listeners.Add(listener, std::move(handler));
    }
    void StopListening(const void* listener) { _listeners.Remove(listener); }
    void Send(std::string_view name, SceneObject* source = nullptr);
    size_t ListenerCount() const { return _listeners.Count(); }

    // The most recent events sent (at most 256), oldest first: a diagnostic trail that the
    // scene's screen flow and tests read, not a complete record.
    const std::vector<std::string>& History() const { return _history; }

private:
    CallbackList<const GameEvent&> _listeners;
    std::vector<std::string> _history;
};

}  // namespace platform
