/*
 * Wraps transform properties as tweens: each function gives the manager a getter, a setter, a
 * target and a duration, with the transform as owner. The lambdas hold the transform by reference,
 * so it must outlive the tween; SceneObject::DestroyNow kills those filed under it.
 */
#include "platform/scene/TransformTweens.h"

namespace platform {

std::shared_ptr<Tween> MoveLocal(TweenManager& tweens, Transform& t, Vec2 to, float duration) {
    return tweens.To<Vec2>(
        &t, [&t] { return t.localPosition; }, [&t](const Vec2& v) { t.localPosition = v; }, to,
        duration, Vec2::Lerp);
}

std::shared_ptr<Tween> MoveLocalY(TweenManager& tweens, Transform& t, float to, float duration) {
    // Only y is written, so x stays free for other code to move meanwhile.
    return tweens.ToFloat(
        &t, [&t] { return t.localPosition.y; }, [&t](const float& v) { t.localPosition.y = v; }, to,
        duration);
}

std::shared_ptr<Tween> MoveWorld(TweenManager& tweens, Transform& t, Vec2 to, float duration) {
    // Each step converts through the parent as it stands then, so the target remains a world point
    // even if the parent moves.
    return tweens.To<Vec2>(
        &t, [&t] { return t.Position(); }, [&t](const Vec2& v) { t.SetPosition(v); }, to, duration,
        Vec2::Lerp);
}

std::shared_ptr<Tween> ScaleTo(TweenManager& tweens, Transform& t, Vec2 to, float duration) {
    return tweens.To<Vec2>(
        &t, [&t] { return t.localScale; }, [&t](const Vec2& v) { t.localScale = v; }, to, duration,
        Vec2::Lerp);
}

std::shared_ptr<Tween> ScaleY(TweenManager& tweens, Transform& t, float to, float duration) {
    return tweens.ToFloat(
        &t, [&t] { return t.localScale.y; }, [&t](const float& v) { t.localScale.y = v; }, to,
        duration);
}

std::shared_ptr<Tween> RotateTo(TweenManager& tweens, Transform& t, float degrees, float duration) {
    // LerpAngle takes the short way round: from 350 to 10 it turns by +20 and ends at 370, not 10.
    // From 0 to 360 it doesn't turn at all.
    return tweens.To<float>(
        &t, [&t] { return t.localRotation; }, [&t](const float& v) { t.localRotation = v; },
        degrees, duration, LerpAngle);
}

}  // namespace platform
