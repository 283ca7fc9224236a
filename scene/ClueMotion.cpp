#include "scene/ClueMotion.h"

#include "platform/core/TweenManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TransformTweens.h"

namespace scene {

void ClueMotion::Awake() {
    _animator = gameObject().GetComponent<platform::Animator>();
    if (!_animator) _animator = &gameObject().AddComponent<platform::Animator>();
    _raised = _animator->GetBool(kParameter);
    _animator->changed.Add(this, [this](const std::string& name) { Follow(name); });
}

void ClueMotion::Start() {
    // The heights are set after the component is added; a move already under way is left alone.
    if (!Tweens().IsTweening(&transform()))
        transform().localPosition.y = _raised ? raisedY : loweredY;
}

void ClueMotion::OnDestroy() {
    if (_animator) _animator->changed.Remove(this);
}

void ClueMotion::Follow(const std::string& parameter) {
    if (parameter != kParameter) return;
    const bool raised = _animator->GetBool(kParameter);
    if (raised == _raised) return;  // the same value set again does not restart the move
    _raised = raised;
    // A switch back before the move ends turns it around from where the panel is.
    Tweens().Kill(&transform());
    platform::MoveLocalY(Tweens(), transform(), raised ? raisedY : loweredY, duration)
        ->SetEase(raised ? platform::Ease::OutBack : platform::Ease::InQuad);
}

}  // namespace scene
