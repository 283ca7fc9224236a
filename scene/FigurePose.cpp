/*
 * Poses the figure from two animator flags. PoseFor picks a pose, AnglesOf gives its angles, and
 * Apply either sets them at once or tweens towards them. Enabling subscribes to the animator's
 * changes and snaps to the current pose; disabling undoes the subscription and stops the tweens.
 * The stored pose keeps repeated notifications from restarting a movement.
 */
#include "scene/FigurePose.h"

#include "platform/scene/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TransformTweens.h"

namespace scene {
namespace {

struct Angles {
    float body;
    float lift;  // how far the body's pivot rises (lying, it rests on the head's edge)
    float armLeft;
    float armRight;
};

// Sad leaves the switch and takes the return below it, which serves as the default too.
Angles AnglesOf(FigurePose::Pose pose) {
    switch (pose) {
        case FigurePose::Pose::Dead:
            return {-90, 13, -70, 70};
        case FigurePose::Pose::Pain:
            return {0, 0, -150, 150};
        case FigurePose::Pose::Sad:
            break;
    }
    return {4, 0, -24, 24};
}

}  // namespace

// Death outranks pain when both flags are set.
FigurePose::Pose FigurePose::PoseFor(bool dead, bool inPain) {
    if (dead) return Pose::Dead;
    return inPain ? Pose::Pain : Pose::Sad;
}

void FigurePose::OnEnable() {
    if (animator) animator->changed.Add(this, [this](const std::string&) { Apply(true); });
    Apply(false);
}

void FigurePose::OnDisable() {
    if (animator) animator->changed.Remove(this);
    for (auto* t : {body, armLeft, armRight}) {
        if (t) Tweens().Kill(t);
    }
}

void FigurePose::Apply(bool animate) {
    const Pose pose =
        animator ? PoseFor(animator->GetBool("isDead"), animator->GetBool("inPain")) : Pose::Sad;
    // Only animated calls may stop here; a snap on enabling sets the angles even when the pose is
    // unchanged.
    if (animate && pose == _pose) return;
    // Stored before the null check, so Current() is right even when a limb is not assigned.
    _pose = pose;
    const Angles a = AnglesOf(pose);
    if (!body || !armLeft || !armRight) return;
    if (!animate) {
        Tweens().Kill(body);
        body->localRotation = a.body;
        body->localPosition.y = a.lift;
        armLeft->localRotation = a.armLeft;
        armRight->localRotation = a.armRight;
        return;
    }
    // The fall takes twice as long as the other moves and bounces; the arms keep 0.3 seconds in
    // each pose.
    const float seconds = pose == Pose::Dead ? 0.6f : 0.3f;
    const auto ease = pose == Pose::Dead ? platform::Ease::OutBounce : platform::Ease::OutBack;
    platform::RotateTo(Tweens(), *body, a.body, seconds)->SetEase(ease);
    platform::MoveLocalY(Tweens(), *body, a.lift, seconds)->SetEase(ease);
    platform::RotateTo(Tweens(), *armLeft, a.armLeft, 0.3f)->SetEase(platform::Ease::OutBack);
    platform::RotateTo(Tweens(), *armRight, a.armRight, 0.3f)->SetEase(platform::Ease::OutBack);
}

void FigurePose::Cheer() {
    if (!body || !armLeft || !armRight) return;
    // With Sad stored, a later notification that also resolves to Sad returns early in Apply and
    // leaves the cheer alone.
    _pose = Pose::Sad;
    platform::Transform* b = body;
    Tweens().Kill(b);
    b->localRotation = 0;
    platform::RotateTo(Tweens(), *armLeft, -150, 0.25f)->SetEase(platform::Ease::OutBack);
    platform::RotateTo(Tweens(), *armRight, 150, 0.25f)->SetEase(platform::Ease::OutBack);
    platform::MoveLocalY(Tweens(), *b, 34, 0.25f)
        ->SetEase(platform::Ease::OutQuad)
        .OnComplete([this, b] {
            platform::MoveLocalY(Tweens(), *b, 0, 0.35f)->SetEase(platform::Ease::OutBounce);
        });
}

}  // namespace scene
