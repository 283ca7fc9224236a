#pragma once
// One run's hold on the game's static controllers: the options, the profile, the framework clock,
// the ads, the notifications, and the caches that live for a run (the keyboard letters, the scene
// parameter table). The app makes one, and so does every test fixture; its constructor starts
// what it is given and its destructor puts every one of them back as before the run, in the
// reverse order, so a second run in the same process starts from nothing and no test keeps a
// list of resets.
//
// The controllers stay static (the game reaches them from anywhere); this object only decides
// when they begin and end. Used after the session is gone, each one fails safely: the profile
// lives in memory and is not saved, the options are not written, no ad is ready, no reminder is
// scheduled.
//
// The wall clock of the run is the session's: the profile, the ads, the notifications and the
// framework clock all read it, so a test sets the time in one place.
//
// Only one session is live at a time. A second one made while another is live starts nothing and
// resets nothing (with an error line): the live run keeps its controllers.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/services/PrivacySettings.h"
#include "services/AdsCollaborators.h"
#include "services/AnalyticsController.h"
#include "services/NotificationsCollaborators.h"

namespace platform {
class DataFolder;
class FrameClock;
class PreferenceStore;
}  // namespace platform

namespace ZYR {

struct ControllerSessionParts {
    // Local 100-ns ticks since 0001-01-01; the system's wall clock when empty.
    std::function<int64_t()> nowTicks;
    platform::PreferenceStore* options = nullptr;  // OptionsController
    platform::DataFolder* profile = nullptr;       // UserController
    platform::FrameClock* frames = nullptr;        // TimeController's frame delta and pause
    // The services boot starts the profile, the options, the ads and the notifications in its
    // own order (after its version check): the session then only hands them their parts, and
    // the Start calls below begin each one. Otherwise each starts the moment it is given.
    bool startedByBoot = false;
    // The analytics sinks (none: nothing is recorded) and the consent region setting. The
    // stored consent is applied, with the options, before any service starts.
    AnalyticsSinks analytics;
    platform::ConsentRegion consentRegion = platform::ConsentRegion::Ask;
};

class ControllerSession {
public:
    using Parts = ControllerSessionParts;

    // Everything given must outlive the session (or, for the services, their DetachServices).
    explicit ControllerSession(Parts parts = {});
    ~ControllerSession();
    ControllerSession(const ControllerSession&) = delete;
    ControllerSession& operator=(const ControllerSession&) = delete;

    // Whether this session holds the controllers (false for a refused second one).
    bool Holds() const { return _holds; }
    static bool AnyLive() { return _live != nullptr; }

    // Parts that come into being after the session: the engine's clock, and the outside
    // services, which go before the engine. A collaborator without a clock gets the session's.
    void AttachFrameClock(platform::FrameClock& frames);
    // Hands the ads their collaborators; with `start`, the boot's Init as well.
    void AttachAds(AdsCollaborators ads, bool start);
    // Hands the notifications their collaborators, subscribes and starts the service.
    void AttachNotifications(NotificationsCollaborators notifications);
    // Takes the ads and the notifications away again, before their provider and service go.
    void DetachServices();

    // The boot's steps, for a session made with `startedByBoot` (each runs once; a second call,
    // or one on a session that starts its parts itself, does nothing).
    void StartProfiles();
    void StartOptions();
    void AwakenNotifications();
    void StartAds();
    void StartNotifications();
    // Whether the profile folder holds saved profiles (before they are started).
    bool HasSavedProfiles() const;

    // The run's wall clock.
    int64_t NowTicks() const;
    double NowSec() const;

private:
    static void ResetAll();

    std::function<int64_t()> _nowTicks;
    Parts _parts;
    bool _holds = false;
    // What the boot has still to start: set as each part is handed over, cleared once started.
    bool _profilesPending = false;
    bool _optionsPending = false;
    bool _adsPending = false;
    bool _awakenPending = false;
    bool _notificationsPending = false;
    static inline const ControllerSession* _live = nullptr;
};

}  // namespace ZYR
