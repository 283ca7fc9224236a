#include "services/ControllerSession.h"

#include "framework/audio/OptionsController.h"
#include "framework/profile/TimeController.h"
#include "framework/profile/UserController.h"
#include "framework/screens/SceneParameters.h"
#include "online/DatabaseManager.h"
#include "online/LeaderboardController.h"
#include "platform/core/Log.h"
#include "puzzles/PuzzleFileLoader.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/NotificationsController.h"

namespace ZYR {

ControllerSession::ControllerSession(Parts parts) : _nowTicks(std::move(parts.nowTicks)) {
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
    if (parts.options) OptionsController::Init(*parts.options);
    // The player's decisions reach analytics and the ads before either starts.
    AnalyticsController::Attach(std::move(parts.analytics));
    if (parts.options) ConsentController::Init(*parts.options, parts.consentRegion);
    // The sign-in is kept in the same store as the options.
    DatabaseManager::SetPreferences(parts.options);
    if (parts.profile) UserController::Init(*parts.profile, [this] { return NowSec(); });
}

ControllerSession::~ControllerSession() {
    if (!_holds) return;
    ResetAll();
    _live = nullptr;
}

void ControllerSession::ResetAll() {
    // The reverse of the order they are started in: the services, the profile and options, the
    // clock, then the run's caches.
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
    if (start) AdsController::Init();
}

void ControllerSession::AttachNotifications(NotificationsCollaborators notifications) {
    if (!_holds) return;
    if (!notifications.now) notifications.now = [this] { return NowSec(); };
    NotificationsController::SetCollaborators(std::move(notifications));
    NotificationsController::Awaken();
    NotificationsController::Init();
}

void ControllerSession::DetachServices() {
    if (!_holds) return;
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
