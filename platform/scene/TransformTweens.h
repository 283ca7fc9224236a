#pragma once
// Tweens of transforms and their shortcuts, filed under the transform so that they die with it.
#include <memory>

#include "platform/core/TweenManager.h"
#include "platform/scene/Transform.h"

namespace platform {

std::shared_ptr<Tween> MoveLocal(TweenManager& tweens, Transform& t, Vec2 to, float duration);
std::shared_ptr<Tween> MoveLocalY(TweenManager& tweens, Transform& t, float to, float duration);
std::shared_ptr<Tween> MoveWorld(TweenManager& tweens, Transform& t, Vec2 to, float duration);
std::shared_ptr<Tween> ScaleTo(TweenManager& tweens, Transform& t, Vec2 to, float duration);
std::shared_ptr<Tween> ScaleY(TweenManager& tweens, Transform& t, float to, float duration);
std::shared_ptr<Tween> RotateTo(TweenManager& tweens, Transform& t, float degrees, float duration);

}  // namespace platform
