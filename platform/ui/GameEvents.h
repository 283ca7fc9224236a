#pragma once
// Game events of the interface framework: a name, compared exactly, broadcast to every component
// listening at that moment. Nothing is queued: a listener that is away misses the event.
#include <functional>
#include <string>
#include <string_view>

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

    // Every event sent, oldest first (the scene's screen flow and tests read it).
    const std::vector<std::string>& History() const { return _history; }

private:
    CallbackList<const GameEvent&> _listeners;
    std::vector<std::string> _history;
};

}  // namespace platform
