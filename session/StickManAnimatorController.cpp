/*
 * Steers the stick man through his animator's parameters, and sets none while no animator is
 * attached. Switching pain on also wakes the object and goes through StopDance, which clears the
 * death state as well.
 */
#include "session/StickManAnimatorController.h"

#include "platform/core/Random.h"
#include "platform/scene/Animator.h"
#include "platform/scene/SceneObject.h"

namespace ZYR {

void StickManAnimatorController::SetRandomDance() {
    if (!_animator) return;
    _animator->SetTrigger("stopDance");
    // Up to five draws to get a dance other than the last; the last draw stands.
    int draw = platform::Random::Range(0, _danceCount);
    // r starts at -1, which no draw matches, so the first dance is never redrawn.
    for (int i = 0; i < 4 && draw == r; ++i)
        draw = platform::Random::Range(0, _danceCount);
    r = draw;
    _animator->SetInteger("Dance", r);
}

void StickManAnimatorController::StopDance() {
    SetDeath(false);
    if (_animator) _animator->SetTrigger("stopDance");
}

void StickManAnimatorController::SetDeath(bool inPain) {
    if (_animator) _animator->SetBool("isDead", inPain);
}

void StickManAnimatorController::SetPain(bool inPain) {
    if (inPain) {
        gameObject().SetActive(true);
        StopDance();
    }
    if (_animator) _animator->SetBool("inPain", inPain);
}

}  // namespace ZYR
