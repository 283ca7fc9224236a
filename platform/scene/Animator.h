#pragma once
// The parameters of an animation controller (bools, ints, triggers) and named clips played on an
// object. What a parameter or clip does to the object is scene content: the scene registers clip
// functions and reacts to parameter changes.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/CallbackList.h"
#include "platform/scene/Component.h"

namespace platform {

class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // A trigger stays set until something consumes it.
    bool ConsumeTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    int TriggerCount(std::string_view name) const;

    // Raised with the parameter's name after every change.
    CallbackList<const std::string&> changed;

private:
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, bool, std::less<>> _triggers;
    std::map<std::string, int, std::less<>> _triggerCounts;
};

// Plays named clips; a clip is a function that starts the clip's tweens on the object.
class AnimationPlayer : public Component {
public:
    using Clip = std::function<void(SceneObject&)>;
    void AddClip(std::string name, Clip clip) { _clips[std::move(name)] = std::move(clip); }
    // False (and nothing played) when the clip is unknown.
    bool Play(std::string_view name);
    const std::string& LastPlayed() const { return _last; }

private:
    std::map<std::string, Clip, std::less<>> _clips;
    std::string _last;
};

}  // namespace platform
