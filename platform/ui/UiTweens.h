#pragma once
// Tweens of the interface's two animated numbers: an opacity group's alpha and an image's fill
// amount. They live here beside the groups and images rather than beside the transform tweens,
// so that the scene layer keeps not depending on the interface toolkit.
#include <memory>
#include <optional>

#include "platform/core/Easing.h"
#include "platform/core/TweenManager.h"

namespace platform {

class Image;
class OpacityGroup;

// Fades the group from its current alpha to `alpha`; the tween is filed under the group.
std::shared_ptr<Tween> FadeTo(TweenManager& tweens, OpacityGroup& group, float alpha,
                              float seconds);

// Fills the image from `from` to `to` (meters, button fills), replacing any tween already
// running on it; without an ease the tween keeps the tweening library's default.
std::shared_ptr<Tween> FillTo(TweenManager& tweens, Image& image, float from, float to,
                              float seconds, std::optional<Ease> ease = std::nullopt);

}  // namespace platform
