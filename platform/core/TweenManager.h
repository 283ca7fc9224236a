#pragma once
// Makes tweens and advances those that are not nested in a sequence.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Tween.h"

namespace platform {

class TweenManager {
public:
    // A tween of any value type that has a lerp: float, or the scene's vectors and colours.
    template <typename T, typename LerpFn>
    std::shared_ptr<ValueTween<T>> To(const void* target, std::function<T()> get,
                                      std::function<void(const T&)> set, T end, float duration,
                                      LerpFn lerp) {
        auto t = std::make_shared<ValueTween<T>>(target, std::move(get), std::move(set),
                                                 std::move(end), duration, std::move(lerp));
        Add(t);
        return t;
    }
    std::shared_ptr<ValueTween<float>> ToFloat(const void* target, std::function<float()> get,
                                               std::function<void(const float&)> set, float end,
                                               float duration);
    std::shared_ptr<TweenSequence> NewSequence(const void* target);

    // Kills every tween whose target is `target` (a destroyed object's tweens go with it).
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    void Step(float scaledDelta, float unscaledDelta);

private:
    void Add(TweenPtr tween);
    std::vector<TweenPtr> _tweens;
};

}  // namespace platform
