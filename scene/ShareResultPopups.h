#pragma once
// What became of a share, told to the player: the link popup ("ShareLink") shows the link and
// its web form, says whether it is on the clipboard and offers to send it by e-mail; the
// cannot-share popup ("ShareFailed") says why the puzzle could not be shared.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class GameController;

namespace platform {
class Label;
}

namespace scene {

class ShareResultPopups : public platform::Component {
public:
    static constexpr const char* kLinkPopup = "ShareLink";
    static constexpr const char* kFailedPopup = "ShareFailed";

    // Set by the scene.
    GameController* game = nullptr;
    platform::Label* link = nullptr;
    platform::Label* webLink = nullptr;
    platform::Label* copied = nullptr;
    platform::Label* reason = nullptr;

    void ShowLink(const std::string& appLink, const std::string& webForm, bool onClipboard);
    // `why` is for the player, in the interface language.
    void ShowCannotShare(const std::string& why);
};

ShareResultPopups& BuildShareResultPopups(platform::SceneObject& layer, GameController& game);

}  // namespace scene
