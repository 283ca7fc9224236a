#pragma once
// Binds a text input to the display name of a player profile: it shows the stored name, takes
// an edited name when it is valid and puts the stored name back when it is not. The profile
// keeps the new name in memory; it reaches the profile file at the profile store's next save.
// This name is not the leaderboard nickname: neither changes the other.
#include <string>

#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"

namespace platform {
class TextInput;
}

class UpdateUserNameComponent : public platform::Component {
public:
    int UserID = 0;  // the profile whose name is edited
    // The input edited; when none is given, the one on this component's object. It lives as long
    // as this component (on its object or a child): the hooks are registered once and stay.
    platform::TextInput* InputFieldComponent = nullptr;

    // At least three characters once white space is trimmed from both ends.
    static bool IsValidName(const std::string& name);

    void UpdateUserName(const std::string& newname, int userid);
    void SetDisplayName(const std::string& name);
    void OnSelect(const std::string& text);
    void OnDeselect(const std::string& text);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnValueChange(const std::string& text);
    void OnEndEdit(const std::string& text);
    platform::Sequence ShowStoredName();

    bool _wasFocused = false;
};
