#pragma once
// Shows the paper look the session chose by a name a player understands, in the interface
// language: the session writes its own name for the look on a hidden label, and this label
// shows the translated name for it.
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Label;
}

namespace scene {

class PaperLookLabel : public platform::Component {
public:
    platform::Label* source = nullptr;  // written by the session, never shown
    platform::Label* shown = nullptr;

    // The localization key of a look's player-facing name; empty for a name it does not know.
    static std::string KeyFor(const std::string& lookName);

protected:
    void LateUpdate() override;
};

}  // namespace scene
