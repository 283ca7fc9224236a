/*
 * Turns the animator's speed, sleep and jump values into transforms on the cat's parts. Every
 * update advances the clock, the walk phase and any hop, and fires footsteps from the phase, so
 * timing does not depend on the drawing rate. The limbs, head, tail and eyes change only when a
 * new drawing is due, while the body's offset is rewritten each frame to cancel its parent's
 * movement.
 */
#include "scene/PetPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "companions/PetAnimator.h"
#include "companions/PetController.h"
#include "companions/PetEvents.h"
#include "platform/core/FrameClock.h"
#include "platform/scene/Transform.h"

namespace scene {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kHopSeconds = 0.55f;
constexpr float kHopHeight = 34;
constexpr float kFlipSeconds = 1.0f / 12;

}  // namespace

void PetPose::Update() {
    // These four are required; the other parts may be null and are checked where used.
    if (!_parts.animator || !_parts.body || !_parts.side || !_parts.head) return;
    companions::PetAnimator& a = *_parts.animator;
    const float dt = Time().DeltaTime();
    _clock += dt;
    const float speed = a.GetFloat(companions::PetAnimator::kSpeed);
    const bool asleep = a.GetBool(companions::PetAnimator::kSleep);
    // The trigger is consumed before sleep is tested, so a jump asked of a sleeping cat is dropped
    // and does not play on waking.
    if (a.ConsumeTrigger(companions::PetAnimator::kDoJump) && !asleep) _jump = 0;

    const bool running = speed > 1;
    const float cycles = asleep ? 0 : running ? 2.6f : speed > 0 ? 1.6f : 0;
    const float before = _phase;
    _phase = std::fmod(_phase + cycles * dt, 1.0f);
    if (cycles > 0 && _jump < 0) Step(before, _phase, running);

    float lift = 0;
    float swing = cycles > 0 ? std::sin(_phase * kTwoPi) * (running ? 38.0f : 24.0f) : 0;
    // The absolute sine peaks twice a cycle, giving one bob for each footfall.
    if (cycles > 0) lift = std::fabs(std::sin(_phase * kTwoPi)) * (running ? 4.0f : 2.0f);
    if (_jump >= 0) {
        _jump += dt;
        const float t = std::min(1.0f, _jump / kHopSeconds);
        // A parabola that is 0 at both ends and peaks halfway: t = 0.25 gives 25.5, t = 0.5 gives
        // 34.
        lift = 4 * kHopHeight * t * (1 - t);
        swing = 0;
        if (_jump >= kHopSeconds) _jump = -1;
    }
    // Between two drawings the cat stays where it was drawn, wherever its object has moved on to.
    const platform::Vec2 feet = _parts.body->Object().Parent()->transform().Position();
    _sinceFlip += dt;
    const bool newDrawing = _sinceFlip >= kFlipSeconds;
    if (newDrawing) {
        _sinceFlip = 0;
        _shownAt = feet;
        _lift = asleep ? -10.0f : lift;
    }
    // If the feet were drawn at x = 100 and the parent is now at 103, the body sits at -3 and
    // appears not to move.
    _parts.body->localPosition = _shownAt - feet + platform::Vec2{0, _lift};
    if (!newDrawing) return;

    // Side-on it faces the way it goes; turned to the player it narrows and shows its face.
    const float yaw = _parts.heading ? _parts.heading->Yaw() : 0;
    const float facing = std::sin(yaw * std::numbers::pi_v<float> / 180);
    const float flip = facing < 0 ? -1.0f : 1.0f;
    _parts.side->localScale = {flip * (0.6f + 0.4f * std::fabs(facing)), 1};
    _parts.head->localPosition = {facing * 22, asleep ? 24.0f : 40.0f};

    const float tucked = _jump >= 0 ? 35.0f : 0.0f;
    for (int i = 0; i < 4; ++i) {
        if (!_parts.legs[i]) continue;
        // Diagonal legs swing together: front near with back far, front far with back near.
        const float sign = (i == 0 || i == 3) ? 1.0f : -1.0f;
        const bool front = i < 2;
        _parts.legs[i]->localRotation = sign * swing + (front ? tucked : -tucked);
        _parts.legs[i]->localScale = {1, asleep ? 0.25f : 1.0f};
    }
    if (_parts.tail) {
        // The tail swings on the move and rests when the cat stands or sleeps.
        const float wag = cycles > 0 ? std::sin(_clock * (running ? 9.0f : 3.0f)) * 12.0f : 0;
        _parts.tail->localRotation = (asleep ? 70.0f : 40.0f) + wag;
    }
    for (platform::Transform* eye : _parts.eyes) {
        if (eye) eye->localScale = {1, asleep ? 0.25f : 1.0f};
    }
    if (_parts.snooze) {
        _parts.snooze->localScale = asleep ? platform::Vec2{1, 1} : platform::Vec2{0, 0};
        // The z drifts up in four steps a second... and then comes again.
        const float drift = std::floor(std::fmod(_clock * 0.5f, 1.0f) * 4) / 4;
        _parts.snooze->localPosition = {20 + drift * 10, 50 + drift * 22};
    }
}

void PetPose::Step(float before, float after, bool running) {
    if (!_parts.steps) return;
    // The phase only falls when it wraps, as from 0.98 to 0.02.
    const bool wrapped = after < before;  // a new cycle: the first pair lands
    const bool half = before < 0.5f && after >= 0.5f;
    if (wrapped) running ? _parts.steps->FrontPaws() : _parts.steps->LeftStep();
    if (half) running ? _parts.steps->BackPaws() : _parts.steps->RightStep();
}

}  // namespace scene
