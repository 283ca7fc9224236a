#include "services/ControllerSession.h"

#include "framework/audio/OptionsController.h"
#include "framework/profile/TimeController.h"
#include "framework/profile/UserController.h"
#include "framework/screens/SceneParameters.h"
#include "online/DatabaseManager.h"
#include "online/LeaderboardController.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "puzzles/PuzzleFileLoader.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/GameServicesController.h"
#include "services/MobileActionsController.h"
#include "services/NotificationsController.h"

namespace ZYR {

ControllerSession::ControllerSession(Parts parts)
    : _nowTicks(std::move(parts.nowTicks)), _parts(parts) {
    if (_live) {
        platform::Log::Error(
            "ZYR. A second controller session was made while one is live; it starts nothing and "
            "the live one keeps the controllers.");
        return;
    }
    _live = this;
    _holds = true;
    // Whatever an earlier run left behind (one that never had a session) is gone first.
    ResetAll();
    // The framework clock first: loading the options and the profile may read the time.
    TimeController::SetNowSource(_nowTicks);
    if (parts.frames) TimeController::Init(*parts.frames);
    // The player's decisions reach analytics and the ads before either starts (the boot starts
    // the ads later; consent reads the store itself, not the options).
    AnalyticsController::Attach(std::move(parts.analytics));
    if (parts.options) ConsentController::Init(*parts.options, parts.consentRegion);
    // The sign-in is kept in the same store as the options.
    DatabaseManager::SetPreferences(parts.options);
    _optionsPending = parts.options != nullptr;
    _profilesPending = parts.profile != nullptr;
    if (parts.startedByBoot) return;
    StartOptions();
    StartProfiles();
}

bool ControllerSession::HasSavedProfiles() const {
    return _parts.profile && _parts.profile->Exists(UserController::kFileName);
}

void ControllerSession::StartProfiles() {
    if (!_holds || !_profilesPending) return;
    _profilesPending = false;
    UserController::Init(*_parts.profile, [this] { return NowSec(); });
}

void ControllerSession::StartOptions() {
    if (!_holds || !_optionsPending) return;
    _optionsPending = false;
    OptionsController::Init(*_parts.options);
}

void ControllerSession::AwakenNotifications() {
    if (!_holds || !_awakenPending) return;
    _awakenPending = false;
    NotificationsController::Awaken();
}

void ControllerSession::StartAds() {
    if (!_holds || !_adsPending) return;
    _adsPending = false;
    AdsController::Init();
}

void ControllerSession::StartNotifications() {
    if (!_holds || !_notificationsPending) return;
    _notificationsPending = false;
    NotificationsController::Init();
}

ControllerSession::~ControllerSession() {
    if (!_holds) return;
    ResetAll();
    _live = nullptr;
}

void ControllerSession::ResetAll() {
    // The reverse of the order they are started in: the services, the profile and options, the
    // clock, then the run's caches.
    GameServicesController::Reset();
    MobileActionsController::Reset();
    NotificationsController::Reset();
    AdsController::Reset();
    ConsentController::Reset();
    AnalyticsController::Reset();
    DatabaseManager::Reset();
    LeaderboardController::BoardFetched.Clear();
    UserController::Reset();
    OptionsController::Reset();
    TimeController::Reset();
    SceneParameters::Parameters.clear();
    WordPuzzles::PuzzleFileLoader::ResetKeyboardCache();
}

void ControllerSession::AttachFrameClock(platform::FrameClock& frames) {
    if (_holds) TimeController::Init(frames);
}

void ControllerSession::AttachAds(AdsCollaborators ads, bool start) {
    if (!_holds) return;
    if (!ads.now) ads.now = [this] { return NowSec(); };
    AdsController::SetCollaborators(std::move(ads));
    _adsPending = start;
    if (!_parts.startedByBoot) StartAds();
}

void ControllerSession::AttachNotifications(NotificationsCollaborators notifications) {
    if (!_holds) return;
    if (!notifications.now) notifications.now = [this] { return NowSec(); };
    NotificationsController::SetCollaborators(std::move(notifications));
    _awakenPending = _notificationsPending = true;
    if (_parts.startedByBoot) return;
    AwakenNotifications();
    StartNotifications();
}

void ControllerSession::DetachServices() {
    if (!_holds) return;
    _adsPending = _awakenPending = _notificationsPending = false;
    NotificationsController::Reset();
    AdsController::Reset();
}

int64_t ControllerSession::NowTicks() const {
    return _nowTicks ? _nowTicks() : TimeController::SystemNowTicks();
}

double ControllerSession::NowSec() const {
    return TimeController::GetTimeInSecFromTicks(NowTicks());
}

}  // namespace ZYR
