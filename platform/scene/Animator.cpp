/*
 * Parameters are kept in maps by name, and names never set read as false or 0. Setters store the
 * value before they raise `changed`, so a listener can already read it back. Triggers hold until
 * consumed or reset, while clips are functions looked up by name and run on the component's
 * object.
 */
#include "platform/scene/Animator.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Animator::SetBool(std::string_view name, bool value) {
    _bools[std::string(name)] = value;
    changed.Invoke(std::string(name));
}

bool Animator::GetBool(std::string_view name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    _ints[std::string(name)] = value;
    changed.Invoke(std::string(name));
}

int Animator::GetInteger(std::string_view name) const {
    auto it = _ints.find(name);
    return it == _ints.end() ? 0 : it->second;
}

void Animator::SetTrigger(std::string_view name) {
    _triggers[std::string(name)] = true;
    // Counts calls, not consumptions: two SetTrigger calls before one ConsumeTrigger leave the
    // count at 2, yet only that one consume returns true.
    ++_triggerCounts[std::string(name)];
    changed.Invoke(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) {
    _triggers[std::string(name)] = false;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = _triggers.find(name);
    if (it == _triggers.end() || !it->second) return false;
    it->second = false;
    return true;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

int Animator::TriggerCount(std::string_view name) const {
    auto it = _triggerCounts.find(name);
    return it == _triggerCounts.end() ? 0 : it->second;
}

bool AnimationPlayer::Play(std::string_view name) {
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        Log::Warning("No animation clip named '" + std::string(name) + "' on " +
                     gameObject().Path() + ".");
        return false;
    }
    // Recorded before the clip runs, so LastPlayed already names it inside the clip; an unknown
    // name leaves the previous value.
    _last = std::string(name);
    it->second(gameObject());
    return true;
}

}  // namespace platform
