#pragma once
// Shows the remaining time of one of the profile's named timers in the label of its object (and
// an optional second label), about three times a second, and tells the scene when that timer
// is found missing, is in progress, or has run out. Polling follows the engine's scaled time,
// so it rests while the game is paused. Hiding sets the opacity group of its object to 0 (one is
// added on the first frame when the object has none); the object stays active and keeps polling.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Label;
class OpacityGroup;
}  // namespace platform

namespace ZYR {

class TimerDisplayComponent : public platform::Component {
public:
    static constexpr double kPollSeconds = 0.33;

    // Hides (opacity 0, the object stays active) or shows the display.
    void SetHidden(bool bHide);

    std::string TimerID = "dailygift";
    int UserID = 0;
    bool FullFormat = false;
    bool HideOnEnd = true;
    bool Hidden = false;

    // What the labels show for the time text and the seconds left; the time alone when unset
    // (a label that words the time, or shows something else once it has run out).
    std::function<std::string(const std::string& time, double remaining)> Format;

    std::function<void()> CompleteEvent;
    std::function<void()> TimerNotFound;
    std::function<void()> TimerInProgress;

    // Optional; the label of this object is taken on the first frame.
    platform::Label* SecondText = nullptr;

    bool bTriggered = false;
    bool bTriggeredNotFound = false;
    bool bFirstRun = false;

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyHidden();
    static void Fire(const std::function<void()>& action) {
        if (action) action();
    }

    platform::Label* _text = nullptr;
    platform::OpacityGroup* _opacity = nullptr;
    double _timeCounter = 0;
};

}  // namespace ZYR
