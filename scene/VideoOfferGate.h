#pragma once
// Keeps a button that asks for a video honest: while no video is ready (as the rewarded-ad
// component on the same object reports) the button takes no taps, looks greyed and a short
// reason shows beside it; it comes alive when one loads. The session may switch the button on
// and off for its own reasons (the chest's button until the chest can be opened): the gate
// keeps the session's choice and only adds its own refusal on top.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Button;
class Image;
class OpacityGroup;
class SceneObject;
}  // namespace platform

namespace ZYR {
class RewardedAdComponent;
}

namespace scene {

class VideoOfferGate : public platform::Component {
public:
    platform::Button* button = nullptr;
    // The button's own look, greyed while the gate refuses the taps.
    platform::OpacityGroup* group = nullptr;
    // Or, where the button's opacity belongs to someone else (the hint fades with the play
    // area), its face takes the disabled colour instead.
    platform::Image* face = nullptr;
    // The "No video right now" line, shown while the gate refuses the taps.
    platform::SceneObject* reason = nullptr;
    // Whether the button asks for a video now (the hint only does when its price says AD);
    // empty means always.
    std::function<bool()> needsVideo;
    float disabledAlpha = 0.45f;

    // Follows the readiness the component reports.
    void Watch(ZYR::RewardedAdComponent& ads);
    bool Refusing() const;

protected:
    void LateUpdate() override;

private:
    bool _adReady = false;
    // What the button's owner last asked for, and what the gate last wrote.
    bool _wanted = true;
    bool _written = true;
    bool _started = false;
    platform::Color _faceColor;
};

// Puts a video gate on the button's object, with its reason line at `reasonAt` in the button's
// parent (so that the line itself is not greyed).
// With `face`, the button's face greys instead of its opacity.
VideoOfferGate& GateOnVideo(platform::Button& button, platform::Vec2 reasonAt, float fontSize,
                            std::function<bool()> needsVideo = {}, platform::Image* face = nullptr);

}  // namespace scene
