/*
 * Keeps a text input and a profile's name in step. Awake finds the input and registers the hooks,
 * so it has to run before OnEnable, which starts ShowStoredName to fill the field. When an edit
 * ends, OnEndEdit either passes the text to UpdateUserName or runs ShowStoredName again to put the
 * old name back. Update watches the focus and reports its changes to OnSelect and OnDeselect,
 * which only log.
 */
#include "online/UpdateUserNameComponent.h"

#include "framework/profile/UserController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/TextInput.h"

bool UpdateUserNameComponent::IsValidName(const std::string& name) {
    // Counted after trimming: "  ab " leaves 2 characters and fails, "abc" passes.
    return platform::text::Length(platform::text::Trim(name)) >= 3;
}

// Does not test the name itself; OnEndEdit calls IsValidName first. An unknown userid is logged
// and changes nothing.
void UpdateUserNameComponent::UpdateUserName(const std::string& newname, int userid) {
    ZYR::User* user = ZYR::UserController::GetUser(userid);
    if (!user) {
        platform::Log::Warning("There is no profile " + std::to_string(userid) +
                               " to take the name [" + newname + "].");
        return;
    }
    user->SetName(newname);
}

void UpdateUserNameComponent::SetDisplayName(const std::string& name) {
    // Showing the stored name is not an edit: the change hooks stay quiet.
    if (InputFieldComponent) InputFieldComponent->SetTextWithoutNotify(name);
}

void UpdateUserNameComponent::Awake() {
    if (!InputFieldComponent)
        InputFieldComponent = gameObject().GetComponent<platform::TextInput>();
    if (!InputFieldComponent) {
        platform::Log::Error("UpdateUserNameComponent: no text input to show the name in");
        return;
    }
    platform::TextInput& input = *InputFieldComponent;
    input.onValueChanged.Add(this, [this](const std::string& text) { OnValueChange(text); });
    input.onEndEdit.Add(this, [this](const std::string& text) { OnEndEdit(text); });
    // Returning true lets every character in; the filter is here for its log line.
    input.characterFilter = [](const std::string& text, size_t, char32_t added) {
        platform::Log::Debug(text + "  " + platform::text::FromCodePoint(added));
        return true;
    };
}

void UpdateUserNameComponent::OnEnable() {
    // Every showing starts from the stored name (the profile may have been loaded since).
    if (InputFieldComponent) StartCoroutine(ShowStoredName());
}

platform::Sequence UpdateUserNameComponent::ShowStoredName() {
    // The profile store may not be loaded on the very first frame: wait for it.
    for (;;) {
        // The store is asked for a user only once it reports itself initialised. While UserID has
        // no profile, the wait goes on frame by frame.
        if (ZYR::UserController::Initialised()) {
            if (const ZYR::User* user = ZYR::UserController::GetUser(UserID)) {
                SetDisplayName(user->Name());
                co_return;
            }
        }
        co_await platform::NextFrame();
    }
}

void UpdateUserNameComponent::OnValueChange(const std::string& text) {
    platform::Log::Debug("OnValueChange event received. New text is [" + text + "].");
}

void UpdateUserNameComponent::OnEndEdit(const std::string& text) {
    platform::Log::Debug("OnEndEdit event received. text = [" + text + "].");
    if (IsValidName(text)) {
        UpdateUserName(text, UserID);
    } else {
        // SetDisplayName restores the name without notifying, so this does not come back as
        // another change.
        StartCoroutine(ShowStoredName());
    }
}

void UpdateUserNameComponent::Update() {
    // The input has no selection hooks of its own: its focus tells.
    if (!InputFieldComponent) return;
    const bool focused = InputFieldComponent->IsFocused();
    if (focused == _wasFocused) return;
    // Stored before the calls so that one focus change is reported once; it starts false, so an
    // input already focused at the first Update counts as selected.
    _wasFocused = focused;
    const std::string& text = InputFieldComponent->Text();
    if (focused)
        OnSelect(text);
    else
        OnDeselect(text);
}

void UpdateUserNameComponent::OnSelect(const std::string& text) {
    platform::Log::Debug("Input Field has been Selected.\nThe text is: [" + text +
                         "] with length of [" + std::to_string(platform::text::Length(text)) +
                         "].");
}

void UpdateUserNameComponent::OnDeselect(const std::string& text) {
    platform::Log::Debug("Input Field has been Deselected.\nThe text is: [" + text +
                         "] with length of [" + std::to_string(platform::text::Length(text)) +
                         "].");
}
