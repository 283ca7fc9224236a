#pragma once
// Tweens an image's fill amount (meters, button fills, the hint tab's label), replacing any fill
// tween already running on it.
#include <optional>

#include "platform/core/Easing.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/Image.h"

namespace session {

// Without an ease the tween keeps the tweening library's default.
inline void TweenFill(platform::TweenManager& tweens, platform::Image* image, float from, float to,
                      float seconds, std::optional<platform::Ease> ease = std::nullopt) {
    if (!image) return;
    tweens.Kill(image);
    image->fillAmount = from;
    auto tween = tweens.ToFloat(
        image, [image] { return image->fillAmount; },
        [image](const float& f) { image->fillAmount = f; }, to, seconds);
    if (ease) tween->SetEase(*ease);
}

}  // namespace session
