/*
 * Keeps one map from each engine to the component holding its focus; an engine without an entry
 * has no holder. The map does not own the components, so one being destroyed must be released
 * first, or the next Set would cast a dangling pointer.
 */
#include "platform/ui/UiFocus.h"

#include <map>

#include "platform/scene/Component.h"

namespace platform {
namespace {

std::map<const Engine*, Component*>& Holders() {
    static std::map<const Engine*, Component*> holders;
    return holders;
}

}  // namespace

Component* UiFocus::Current(const Engine& engine) {
    auto& holders = Holders();
    auto it = holders.find(&engine);
    return it == holders.end() ? nullptr : it->second;
}

void UiFocus::Set(Engine& engine, Component* component) {
    auto& holders = Holders();
    Component* previous = Current(engine);
    if (previous == component) return;
    if (component) {
        holders[&engine] = component;
    } else {
        holders.erase(&engine);
    }
    // The map is already updated here, so a FocusLost that asks Current sees the new holder. A
    // null or non-Focusable previous casts to null and is skipped.
    if (auto* focusable = dynamic_cast<Focusable*>(previous)) focusable->FocusLost();
}

void UiFocus::Release(const Component* component) {
    auto& holders = Holders();
    for (auto it = holders.begin(); it != holders.end(); ++it) {
        if (it->second == component) {
            holders.erase(it);
            return;
        }
    }
}

}  // namespace platform
