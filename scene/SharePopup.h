#pragma once
// The share popup ("SharePuzzle"): the player's name (remembered as "sharenick") and a message
// to go with the link; Send shares the editor's puzzle. A puzzle that cannot be shared says why
// at once; a link that is made comes back through the share result popups.
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class GameController;

namespace platform {
class Button;
class TextInput;
}  // namespace platform

namespace scene {

class CustomPuzzleScreen;
class ShareResultPopups;

class UIPopupSharePuzzle : public platform::Component {
public:
    static constexpr const char* kNickKey = "sharenick";

    // Set by the scene.
    GameController* game = nullptr;
    CustomPuzzleScreen* editor = nullptr;
    ShareResultPopups* results = nullptr;
    platform::TextInput* _nameField = nullptr;
    platform::TextInput* _messageField = nullptr;
    platform::Button* _sendButton = nullptr;

    void OnSend();

protected:
    void Start() override;
    void OnEnable() override { _focusName = true; }
    void Update() override;

private:
    bool _focusName = false;  // the popup takes touches (and so the keyboard) from its next frame
};

UIPopupSharePuzzle& BuildSharePopup(platform::SceneObject& layer, GameController& game,
                                    CustomPuzzleScreen& editor, ShareResultPopups& results);

}  // namespace scene
