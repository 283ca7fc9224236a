/*
 * Holds a share of each tween while it plays and advances it once per Step, on scaled or real
 * time. New tweens join the list at once, nested ones included, but Step leaves those to their
 * sequence. Finished and killed tweens leave the list at the end of Step, not when they stop.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>

namespace platform {

std::shared_ptr<ValueTween<float>> TweenManager::ToFloat(const void* target,
                                                         std::function<float()> get,
                                                         std::function<void(const float&)> set,
                                                         float end, float duration) {
    return To<float>(target, std::move(get), std::move(set), end, duration,
                     [](const float& a, const float& b, float t) { return a + (b - a) * t; });
}

std::shared_ptr<TweenSequence> TweenManager::NewSequence(const void* target) {
    auto s = std::make_shared<TweenSequence>(target);
    Add(s);
    return s;
}

void TweenManager::Add(TweenPtr tween) {
    _tweens.push_back(std::move(tween));
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    // Copy first: a completion may start new tweens.
    auto snapshot = _tweens;
    for (auto& t : snapshot) {
        // A finished tween still in the list counts as alive, so it is killed and counted too.
        if (t->Target() == target && t->IsAlive()) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const TweenPtr& t) { return t->Target() == target && t->IsPlaying(); });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const TweenPtr& t) { return t->IsPlaying(); }));
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    // Tweens made during this step start on the next one.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        // The copied pointer keeps the tween valid while its callbacks add to the list, which may
        // reallocate it.
        TweenPtr t = _tweens[i];
        if (t->nested || !t->IsPlaying()) continue;
        t->Advance(t->Unscaled() ? unscaledDelta : scaledDelta);
    }
    // Erased after the walk so that indices hold during it; a sequence keeps its own pointers to
    // its nested tweens.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const TweenPtr& t) { return !t->IsPlaying(); }),
                  _tweens.end());
}

}  // namespace platform
