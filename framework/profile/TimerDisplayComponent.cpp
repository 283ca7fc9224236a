/*
 * Polls one named timer of a user's profile and turns its state into label text, visibility and
 * events. Start finds the label and opacity group; Update then counts down to the next poll, reads
 * the timer and compares it with the trigger flags. Those flags make each event fire on a change
 * of state rather than on every poll.
 */
#include "framework/profile/TimerDisplayComponent.h"

#include "framework/profile/TimeController.h"
#include "framework/profile/User.h"
#include "framework/profile/UserController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

namespace ZYR {

void TimerDisplayComponent::Start() {
    _text = gameObject().GetComponent<platform::Label>();
    _opacity = gameObject().GetComponent<platform::OpacityGroup>();
    if (!_opacity) _opacity = &gameObject().AddComponent<platform::OpacityGroup>();
    // Applies a Hidden value set before the group was known, when ApplyHidden had nothing to act
    // on.
    ApplyHidden();
}

void TimerDisplayComponent::SetHidden(bool bHide) {
    if (bHide == Hidden) return;
    Hidden = bHide;
    ApplyHidden();
}

void TimerDisplayComponent::ApplyHidden() {
    if (_opacity) _opacity->alpha = Hidden ? 0.0f : 1.0f;
}

void TimerDisplayComponent::Update() {
    _timeCounter -= Time().DeltaTime();
    if (_timeCounter > 0) return;
    _timeCounter = kPollSeconds;

    const User* user = UserController::GetUser(UserID);
    if (!user) return;
    // Asked directly rather than through the -666 answer, which a timer that ran out exactly
    // that long ago would give too.
    if (!user->TimerExists(TimerID) || !user->TimerTotalTime.Contains(TimerID)) {
        if (!bTriggeredNotFound) {
            bTriggeredNotFound = true;
            user->GetTimerTimeRemaining(TimerID);  // logs a missing duration, once per miss
            Fire(TimerNotFound);
        }
        return;
    }
    // Re-arms the report, so a timer that disappears again fires TimerNotFound again.
    bTriggeredNotFound = false;
    const double remaining = user->GetTimerTimeRemaining(TimerID);

    const std::string time = TimeController::GetTimeDisplay(remaining, FullFormat);
    const std::string text = Format ? Format(time, remaining) : time;
    if (_text) _text->SetText(text);
    if (SecondText) SecondText->SetText(text);
    if (HideOnEnd) SetHidden(remaining < 0);

    if (remaining < 0) {
        if (!bTriggered) {
            bTriggered = true;
            bFirstRun = true;
            Fire(CompleteEvent);
        }
    } else if (bTriggered || !bFirstRun) {
        bTriggered = false;
        bFirstRun = true;
        Fire(TimerInProgress);
    }
}

}  // namespace ZYR
