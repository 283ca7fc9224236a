/*
 * Lays a video-readiness check over a button's own on and off state. Ad events only set a flag;
 * the late update combines it with the owner's choice and writes the button, its look and the
 * reason line. GateOnVideo assembles the pieces and subscribes last.
 */
#include "scene/VideoOfferGate.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "services/RewardedAdComponent.h"

namespace scene {

void VideoOfferGate::Watch(ZYR::RewardedAdComponent& ads) {
    ads.AdReady.Add(this, [this] { _adReady = true; });
    ads.AdNotReady.Add(this, [this] { _adReady = false; });
}

bool VideoOfferGate::Refusing() const {
    // Without a ready video, an empty needsVideo refuses, and so does one that returns true.
    return !_adReady && (!needsVideo || needsVideo());
}

void VideoOfferGate::LateUpdate() {
    if (!button) return;
    // A change the gate did not write is the owner's own choice.
    if (!_started || button->interactable != _written) _wanted = button->interactable;
    if (!_started && face) _faceColor = face->color;
    _started = true;
    const bool refusing = Refusing();
    // If the owner wants true and no video is ready, false is written. The next pass finds that
    // same false, keeps _wanted true, and the button returns once a video is ready.
    _written = _wanted && !refusing;
    button->interactable = _written;
    if (face)
        face->color = refusing ? Palette::Disabled : _faceColor;
    else if (group)
        group->alpha = refusing ? disabledAlpha : 1.0f;
    if (reason && reason->ActiveSelf() != refusing) reason->SetActive(refusing);
}

VideoOfferGate& GateOnVideo(platform::Button& button, platform::Vec2 reasonAt, float fontSize,
                            std::function<bool()> needsVideo, platform::Image* face) {
    platform::SceneObject& o = button.gameObject();
    auto& ads = o.AddComponent<ZYR::RewardedAdComponent>();
    auto& gate = o.AddComponent<VideoOfferGate>();
    gate.button = &button;
    gate.face = face;
    if (!face) {
        // An opacity group already on the button is reused.
        gate.group = o.GetComponent<platform::OpacityGroup>();
        if (!gate.group) gate.group = &o.AddComponent<platform::OpacityGroup>();
    }
    gate.needsVideo = std::move(needsVideo);
    auto& line = Localize(Text(*o.Parent(), "NoVideo", reasonAt, {300, fontSize + 8},
                               "No video right now", fontSize, Palette::SoftInk),
                          "Ad.NoVideo");
    line.bold = true;
    gate.reason = &line.gameObject();
    gate.reason->SetActive(false);
    gate.Watch(ads);
    return gate;
}

}  // namespace scene
