#include "platform/events/GameEvents.h"

namespace platform {

void GameEvents::Send(std::string_view name, SceneObject* source) {
    // Keep the recent history only; it is for diagnostics, not a queue.
    if (_history.size() >= 256) _history.erase(_history.begin(), _history.begin() + 128);
    _history.emplace_back(name);
    _listeners.Invoke(GameEvent{std::string(name), source});
}

}  // namespace platform
