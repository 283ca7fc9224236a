#pragma once
// A minimal named-event dispatcher with one-shot listeners. The game sends its own notifications
// as game events of the interface framework; this bus is for framework plumbing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZYR {

class EventBus {
public:
    struct EventListener {
        bool isSingleShot = true;
        std::function<void()> Method;
    };
    using ListenerPtr = std::shared_ptr<EventListener>;

    // Appends the listener unless that same listener is already listed for the name.
    void AddListener(const std::string& name, ListenerPtr listener);
    // Calls every listener listed when the event was raised, once each, in order; single-shot
    // listeners are removed right after their call.
    void RaiseEvent(const std::string& name);
    size_t ListenerCount(const std::string& name) const;

private:
    std::map<std::string, std::vector<ListenerPtr>> m_EventTable;
};

}  // namespace ZYR
