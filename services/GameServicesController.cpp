/*
 * Tracks whether the player has allowed the game service, starts it on that basis and forwards
 * scores, boards and achievements to it. Collaborators must be set before Init, which loads the
 * saved permission and listens for the sign-in. The sign-in saves the permission and runs the
 * board requests that were queued while the service was not started.
 */
#include "services/GameServicesController.h"

#include "platform/storage/PreferenceStore.h"
#include "services/LocalGameService.h"

namespace ZYR {
namespace {
// Only the address matters: it is the key under which the listener is added and removed.
const int kSignInOwner = 0;
}

void GameServicesController::SetCollaborators(LocalGameService* service,
                                              platform::PreferenceStore* store) {
    // The listener leaves the old service before the pointer changes; the new one gets none until
    // Init.
    if (_service) _service->signedIn.Remove(&kSignInOwner);
    _service = service;
    _store = store;
}

void GameServicesController::Init() {
    bAllowsPlayServices = _store && _store->GetInt(kAllowsKey, 0) != 0;
    if (!_service) return;
    // Removing first keeps a repeated Init from leaving two listeners, which would run the queued
    // actions twice.
    _service->signedIn.Remove(&kSignInOwner);
    _service->signedIn.Add(&kSignInOwner, [] { OnSignedIn(); });
    if (bAllowsPlayServices && !bIsIniting) {
        // Stays set until Reset, so Init and the board request below start the service at most
        // once between them.
        bIsIniting = true;
        _service->Start();
    }
}

void GameServicesController::Reset() {
    if (_service) _service->signedIn.Remove(&kSignInOwner);
    _service = nullptr;
    _store = nullptr;
    _onSignIn.clear();
    bAllowsPlayServices = false;
    bIsIniting = false;
}

bool GameServicesController::Started() {
    return _service && _service->IsStarted();
}

void GameServicesController::OnSignedIn() {
    if (!bAllowsPlayServices) {
        bAllowsPlayServices = true;
        if (_store) _store->SetInt(kAllowsKey, 1);
    }
    // A copy: a screen shown here may ask for another.
    const auto actions = _onSignIn;
    for (const auto& action : actions)
        action();
}

void GameServicesController::ReportScoreBoardsGameCenter(int64_t score,
                                                         const std::string& boardname) {
    // A score reported before the service has started is dropped, not queued as a board request
    // is.
    if (Started()) _service->ReportScore(score, boardname);
}

void GameServicesController::OpenBoardsGameCenter() {
    if (Started()) {
        _service->ShowBoards();
        return;
    }
    _onSignIn.push_back([] {
        if (Started()) _service->ShowBoards();
    });
}

void GameServicesController::OpenBoardsGameCenter(const std::string& boardname) {
    if (Started()) {
        _service->ShowBoards();
        return;
    }
    _onSignIn.push_back([boardname] {
        // Checked again when the action runs; once started, the nested call shows the boards
        // directly and does not queue itself again.
        if (Started()) OpenBoardsGameCenter(boardname);
    });
    if (bAllowsPlayServices && !bIsIniting && _service) {
        bIsIniting = true;
        _service->Start();
    }
}

void GameServicesController::OpenAchievementsGameCenter() {
    if (Started()) _service->ShowAchievements();
}

}  // namespace ZYR
