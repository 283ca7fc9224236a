#pragma once
// A watch-an-ad button in a scene. While enabled it asks every 0.5 s of game time whether an ad
// is ready, and keeps its button interactable (and fully opaque) only while one is; it runs
// AdReady and AdNotReady on each change, the first check always counting as one. A press shows
// the ad and runs Complete or Skipped on its outcome, exactly once per press.
//
// It binds its button's click itself at Awake. The button sits on this object, a child or a
// parent of it, so that neither outlives the other unnoticed.
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"

namespace platform {
class Button;
}

namespace ZYR {

class RewardedAdComponent : public platform::Component {
public:
    platform::Button* button = nullptr;
    float inactiveAlpha = 0.5f;
    std::string AnalyticsLocation;
    platform::CallbackList<> Complete;
    platform::CallbackList<> Skipped;
    platform::CallbackList<> AdReady;
    platform::CallbackList<> AdNotReady;
    bool ActiveDebug = false;
    std::string AdPlacement;
    bool PauseOnPlay = false;
    bool bInvokedReady = false;
    bool bFirstCheck = false;
    bool bDebug = false;

    void OnPlayRewardedAd();
    // A press is waiting for its ad's outcome.
    bool IsWaitingForAd() const { return _waiting; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Sequence CheckReadiness();
    void ReportReady();
    void ReportNotReady();
    void SetButtonEnabled(bool enabled);
    void EndWait();

    bool _waiting = false;
    bool _paused = false;
};

}  // namespace ZYR
