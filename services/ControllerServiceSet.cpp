/*
 * Forwards each boot step to the code that carries it out, by one of three routes: the controller
 * session, a function handed in by the app, or a static controller called directly. The session's
 * start steps run once because it clears a pending flag for each; the direct calls have no such
 * guard here. The game service is the exception, being wired up and started in this class.
 */
#include "services/ControllerServiceSet.h"

#include <utility>

#include "framework/audio/OptionsController.h"
#include "framework/profile/UserController.h"
#include "services/ControllerSession.h"
#include "services/GameServicesController.h"
#include "services/LocalGameService.h"
#include "services/NotificationsController.h"

namespace ZYR {

ControllerServiceSet::ControllerServiceSet(ControllerSession& session,
                                           platform::PreferenceStore& store,
                                           LocalGameService* gameService,
                                           ControllerServiceSteps steps)
    : _session(session), _store(store), _gameService(gameService), _steps(std::move(steps)) {}

bool ControllerServiceSet::HasSavedProfiles() {
    return _session.HasSavedProfiles();
}

void ControllerServiceSet::AwakenNotifications() {
    _session.AwakenNotifications();
}

void ControllerServiceSet::StartConsent() {
    // An empty step is skipped, since calling an empty std::function throws.
    if (_steps.startConsent) _steps.startConsent();
}

void ControllerServiceSet::StartProfiles() {
    _session.StartProfiles();
}

void ControllerServiceSet::StartOptions() {
    _session.StartOptions();
}

void ControllerServiceSet::StartAnalytics() {
    if (_steps.startAnalytics) _steps.startAnalytics();
}

void ControllerServiceSet::StartAds() {
    _session.StartAds();
}

void ControllerServiceSet::StartGameServices() {
    // The collaborators go in first because Init reads the saved permission from the store and
    // puts its listener on the service. That listener must be there before the service starts, or
    // a sign-in during the start would go unheard. With nothing saved, Init only listens and the
    // call below does the starting; with the permission saved, Init starts the service itself and
    // the IsStarted check avoids a repeat.
    GameServicesController::SetCollaborators(_gameService, &_store);
    GameServicesController::Init();
    // The desktop's service needs no account: it signs the player in by itself, which allows
    // it at every later boot.
    if (_gameService && !_gameService->IsStarted()) _gameService->Start();
}

void ControllerServiceSet::StartNotifications() {
    _session.StartNotifications();
}

void ControllerServiceSet::ResubscribeNotifications() {
    NotificationsController::Resubscribe();
}

void ControllerServiceSet::UnsubscribeNotifications() {
    NotificationsController::Unsubscribe();
}

void ControllerServiceSet::OptionsServicesDisabled() {
    OptionsController::OnServicesDisabled();
}

void ControllerServiceSet::OptionsPauseChanged(bool paused) {
    OptionsController::OnPauseChanged(paused);
}

void ControllerServiceSet::ProfilesPauseChanged(bool paused) {
    UserController::OnPauseChanged(paused);
}

void ControllerServiceSet::AnalyticsResumed() {
    if (_steps.analyticsResumed) _steps.analyticsResumed();
}

void ControllerServiceSet::OptionsQuit() {
    OptionsController::OnQuit();
}

void ControllerServiceSet::ProfilesShutdown() {
    UserController::OnShutdown();
}

}  // namespace ZYR
