/*
 * Keeps a start and an end pose from MoveTo, and lets Update blend between them by elapsed time
 * until the fraction reaches 1.
 */
#include "session/LerpTransform.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace ZYR {

void LerpTransform::MoveTo(const platform::Transform& marker, std::function<void()> onComplete) {
    _fromPosition = transform().Position();
    _fromRotation = transform().Rotation();
    _toPosition = marker.Position();
    _toRotation = marker.Rotation();
    _elapsed = 0;
    _moving = true;
    // A new glide replaces the old one, and with it the old one's completion actions.
    _onComplete.clear();
    if (onComplete) _onComplete.push_back(std::move(onComplete));
}

void LerpTransform::Update() {
    if (!_moving) return;
    _elapsed += Time().DeltaTime();
    const float t = _duration <= 0 ? 1.0f : std::clamp(_elapsed / _duration, 0.0f, 1.0f);
    transform().SetPosition(platform::Vec2::Lerp(_fromPosition, _toPosition, t));
    transform().SetRotation(platform::LerpAngle(_fromRotation, _toRotation, t));
    if (t < 1) return;
    _moving = false;
    // The list is emptied and `_moving` cleared before the actions run, so an action may call
    // MoveTo and its new glide and completion action survive.
    auto actions = std::move(_onComplete);
    _onComplete.clear();
    for (auto& action : actions)
        action();
}

}  // namespace ZYR
