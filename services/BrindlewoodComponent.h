#pragma once
// The services boot: the one component that starts the game's services in a fixed order when
// the game starts, and tells them of the app's moments. It lives in a scene of its own that is
// never unloaded, so it is there for the whole run.
//
// At creation: the notifications wake (they hear the opened notifications from then on), the
// component registers as the singleton, the launch's version is checked and recorded, consent is
// started (its stored decisions reach the ads and analytics before they start), then the
// profiles, the options, analytics, the rewarded ads, the game service and the notifications.
// A duplicate logs the singleton's warning and still runs the sequence; each service guards its
// own second start.
#include <string>

#include "framework/SingletonComponent.h"

namespace ZYR {

class ServiceSet;

class BrindlewoodComponent : public SingletonComponent<BrindlewoodComponent> {
public:
    // `services` must outlive the component; `version` is the build's version string.
    BrindlewoodComponent(ServiceSet& services, std::string version);

    // The app's pause and resume, and its quit: called by the frame loop after the scene's own
    // pause and quit calls, so the game has written its state before the options and the
    // profile are saved.
    void AppPauseChanged(bool paused);
    void AppQuit();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ServiceSet& _services;
    std::string _version;
};

}  // namespace ZYR
