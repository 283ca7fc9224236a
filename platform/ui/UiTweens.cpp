/*
 * Builds float tweens that read and write one field of a group or image through a raw pointer,
 * which also serves as the tween's target. That object must therefore outlive the tween, or the
 * tween must be killed first.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {

std::shared_ptr<Tween> FadeTo(TweenManager& tweens, OpacityGroup& group, float alpha,
                              float seconds) {
    OpacityGroup* g = &group;
    return tweens.ToFloat(
        g, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, seconds);
}

std::shared_ptr<Tween> FillTo(TweenManager& tweens, Image& image, float from, float to,
                              float seconds, std::optional<Ease> ease) {
    Image* i = &image;
    // Killed before the start value is written, so that an older tween does not go on writing
    // fillAmount against the new one.
    tweens.Kill(i);
    i->fillAmount = from;
    auto tween = tweens.ToFloat(
        i, [i] { return i->fillAmount; }, [i](const float& f) { i->fillAmount = f; }, to, seconds);
    if (ease) tween->SetEase(*ease);
    return tween;
}

}  // namespace platform
