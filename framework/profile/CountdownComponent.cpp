/*
 * Measures a countdown against a recorded start time, so elapsed time is always the clock minus
 * floatTimeStart and no per-frame error builds up. StartCountdown resets the flags and, with
 * animateSeconds and an image, launches the coroutine that owns the fill; otherwise Update sets
 * the fill itself. Once the time has passed, Update fires the end actions and may begin the next
 * loop. Disabling the component stops the fill steps but leaves the flags and start time alone.
 */
#include "framework/profile/CountdownComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace ZYR {

void CountdownComponent::OnRemoteSettingsFetched(const RemoteFloat& getFloat) {
    if (Time_Remote != "none" && getFloat) Time = getFloat(Time_Remote, Time);
}

void CountdownComponent::OnEnable() {
    if (bAutoStart) StartCountdown();
}

void CountdownComponent::OnDisable() {
    KillSteps();
}

void CountdownComponent::StartCountdown() {
    floatTimeStart = Component::Time().Time();
    hasFinished = false;
    bEnabled = true;
    if (animateSeconds && FillImg) {
        KillSteps();
        // Rounded up so that the steps cover the whole time: 2.5 s gives 3 steps of about 0.83 s
        // each.
        const int n = static_cast<int>(std::ceil(Time));
        if (n <= 0) return;  // nothing to step through; the end comes on the next frame
        const float step = Time / static_cast<float>(n) * animateSecondsdelaymuilt;
        FillImg->fillAmount = 0;
        _steps = StartCoroutine(FillSteps(n, step, Time / static_cast<float>(n)));
    }
}

void CountdownComponent::StopCountdown() {
    bEnabled = false;
    KillSteps();
}

void CountdownComponent::KillSteps() {
    _steps.Stop();
    // Stopping the coroutine only prevents further steps; the tween of the current step runs by
    // itself and is found through this, its target.
    Tweens().Kill(this);
}

platform::Sequence CountdownComponent::FillSteps(int steps, float step, float wait) {
    const auto n = static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        FillImg->fillAmount = static_cast<float>(i) / n;
        platform::Image* image = FillImg;
        Tweens()
            .ToFloat(
                this, [image] { return image->fillAmount; },
                [image](const float& v) { image->fillAmount = v; },
                std::min(static_cast<float>(i + 1) / n, 1.0f), step)
            ->SetEase(EasyType);
        co_await platform::Wait(wait);
    }
}

void CountdownComponent::Update() {
    if (!bEnabled || hasFinished) return;
    const double elapsed = Component::Time().Time() - floatTimeStart;
    if (Text) {
        // Halves go to the even neighbour, and a last sliver below zero still reads 0.
        const double shown = std::nearbyint(static_cast<double>(Time) - elapsed);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", shown == 0 ? 0.0 : shown);
        Text->SetText(buffer);
    }
    if (!animateSeconds && FillImg) {
        // A countdown of no length is full (or drained) at once.
        const float v =
            Time > 0 ? std::clamp(static_cast<float>(elapsed / Time), 0.0f, 1.0f) : 1.0f;
        FillImg->fillAmount = bFillForward ? v : 1.0f - v;
    }
    if (elapsed > Time) {
        // Set before the actions run, so that an action calling StartCountdown keeps its fresh
        // start.
        hasFinished = true;
        for (const auto& action : onEndActions) {
            if (action) action();
        }
        if (bLoop) StartCountdown();
    }
}

}  // namespace ZYR
