#pragma once
// The consent popup: first the player's age group (of age, under age), then, for players of age,
// whether the game may show personalised ads and count how it is played (yes, no). The session
// shows it as the popup "ConsentInfo" when the player owes an answer; the settings screen's game
// event "settings_consent" brings it back, from the age question, so either answer can be
// changed.
//
// While the first launch's language question is open (holdWhile), the popup waits behind it with
// its screens hidden: the language comes first, then consent, and neither can be skipped.
//
// The component sits on an object that stays active; `popup` is its page. Any group or button
// may be missing; the steps that touch a missing one are skipped.
#include <functional>

#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"

namespace platform {
class Button;
class OpacityGroup;
class Popup;
struct GameEvent;
}  // namespace platform

namespace ZYR {

class UIConsentPopup : public platform::Component {
public:
    static constexpr const char* kPopupName = "ConsentInfo";
    static constexpr const char* kSettingsEvent = "settings_consent";
    static constexpr float kThanksFadeSeconds = 0.5f;
    static constexpr double kThanksSeconds = 0.55;

    platform::OpacityGroup* ageScreen = nullptr;
    platform::OpacityGroup* consentScreen = nullptr;
    platform::OpacityGroup* thanksText = nullptr;
    platform::Button* plusAgeButton = nullptr;
    platform::Button* minorAgeButton = nullptr;
    platform::Button* adsYesButton = nullptr;
    platform::Button* adsNoButton = nullptr;
    platform::Popup* popup = nullptr;
    bool isUnderAge = true;
    bool bThanking = false;
    // True while something that must come first is being asked.
    std::function<bool()> holdWhile;

    // The popup has come up (the component notices it on the next frame).
    void OnShow();
    void OnPlus();
    void OnMinus();
    void OnAdsYes();
    void OnAdsNo();
    // Shows the popup again from the age question (the settings screen's consent row).
    void ShowAgain();

    // Which question is up, for tests and the screen flow.
    enum class Screen { None, Age, Consent };
    Screen Showing() const { return _showing; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowScreen(Screen screen);
    platform::Sequence ShowWhenFree(bool askAge);
    platform::Sequence ThankYou();
    void Closing(bool consent);
    void OnMessage(const platform::GameEvent& event);

    Screen _showing = Screen::None;
    bool _wasShown = false;
    bool _askAgeNext = false;
    bool _answered = false;
};

}  // namespace ZYR
