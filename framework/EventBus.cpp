/*
 * Keeps a list of shared listeners for each event name, without duplicates of the same pointer,
 * and calls them in the order added. A single-shot listener leaves the table before its call, so
 * raising the event from inside it does not run it again.
 */
#include "framework/EventBus.h"

#include <algorithm>

namespace ZYR {

void EventBus::AddListener(const std::string& name, ListenerPtr listener) {
    if (!listener) return;
    auto& list = m_EventTable[name];
    if (std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(std::move(listener));
}

void EventBus::RaiseEvent(const std::string& name) {
    auto it = m_EventTable.find(name);
    if (it == m_EventTable.end()) return;
    // A snapshot: listeners added while the event runs wait for the next one.
    const auto listeners = it->second;
    // The copied pointers keep a listener alive through its call even after it leaves the table.
    for (const ListenerPtr& listener : listeners) {
        if (listener->isSingleShot) {
            auto& list = m_EventTable[name];
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
        }
        if (listener->Method) listener->Method();
    }
}

size_t EventBus::ListenerCount(const std::string& name) const {
    auto it = m_EventTable.find(name);
    return it == m_EventTable.end() ? 0 : it->second.size();
}

}  // namespace ZYR
