#pragma once
// An interface panel shown and hidden by name, with a short fade and pop as its transition.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace platform {

class Engine;

class Popup : public Component {
public:
    explicit Popup(std::string name) : _popupName(std::move(name)) {}
    const std::string& PopupName() const { return _popupName; }

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }

    // The popup of that name in the loaded scenes, shown or hidden; nullptr when there is none.
    static Popup* Find(Engine& engine, std::string_view name);

    float transitionSeconds = 0.25f;

private:
    std::string _popupName;
    bool _shown = false;
};

}  // namespace platform
