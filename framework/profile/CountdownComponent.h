#pragma once
// A short in-scene countdown on the engine's scaled time: a number counting down in a label,
// an optional image whose fill follows the time (continuously, or in eased one-second steps),
// and actions at the end. It stands still while the game is paused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Easing.h"
#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace ZYR {

class CountdownComponent : public platform::Component {
public:
    // A remote setting as a float: the value under key, or def when there is none.
    using RemoteFloat = std::function<float(std::string_view key, float def)>;

    void StartCountdown();
    void StopCountdown();
    // Called by the remote-settings owner on every completed fetch: takes Time from the key
    // Time_Remote names, unless that is "none".
    void OnRemoteSettingsFetched(const RemoteFloat& getFloat);

    float Time = 0;
    std::string Time_Remote = "none";
    bool bAutoStart = false;
    bool bLoop = false;
    std::vector<std::function<void()>> onEndActions;
    platform::Label* Text = nullptr;
    platform::Image* FillImg = nullptr;
    bool animateSeconds = false;
    float animateSecondsdelaymuilt = 1;
    bool bFillForward = false;
    platform::Ease EasyType = platform::Ease::InBounce;

    // Scaled engine seconds at the start; kept in double so a long session keeps its precision.
    double floatTimeStart = 0;
    bool hasFinished = true;
    bool bEnabled = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    platform::Sequence FillSteps(int steps, float step, float wait);
    void KillSteps();

    platform::RoutineHandle _steps;
};

}  // namespace ZYR
