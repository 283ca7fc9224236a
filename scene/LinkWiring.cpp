/*
 * Passes puzzles between the session and the link manager in both directions. Start registers this
 * object as the game's sharer and listens to the manager. SharePuzzle answers a request at once,
 * while the finished link or a late failure arrives through the manager's events and goes to the
 * result popups. OnDestroy undoes both registrations.
 */
#include "scene/LinkWiring.h"

#include "online/FirebaseLinkManager.h"
#include "online/LinkPayload.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalizationTable.h"
#include "scene/ShareResultPopups.h"
#include "session/GameController.h"

namespace scene {

std::string LinkWiring::Text(const char* key) const {
    return services().Localization().Get(key);
}

void LinkWiring::Start() {
    if (!game || !results) {
        platform::Log::Error("LinkWiring: the scene gave no game or share result popups");
        return;
    }
    // Set before the manager is looked for: without one, SharePuzzle still answers, with
    // Share.NoService.
    game->SetPuzzleSharer(this);
    if (!FirebaseLinkManager::Exists()) {
        platform::Log::Warning(
            "There is no link manager: puzzles can be neither shared nor opened.");
        return;
    }
    FirebaseLinkManager& manager = *FirebaseLinkManager::Instance();
    // A record that arrived before this moment was kept for us and comes now.
    manager.LinkGameReceived.Add(this,
                                 [this](const std::string& json) { game->SetLinkGame(json); });
    manager.ShareLinkReady.Add(this, [this](const FirebaseLinkManager::SharedLink& shared) {
        results->ShowLink(shared.link, shared.webLink, shared.copied);
    });
    manager.ShareFailed.Add(this, [this](const std::string& error) {
        platform::Log::Warning("The shared puzzle's link could not be made: " + error);
        results->ShowCannotShare(Text("Share.LinkFailed"));
    });
    // Reached only with all three handlers added, so OnDestroy removes them only then.
    _connected = true;
}

void LinkWiring::OnDestroy() {
    // The raw pointer stays non-null after the controller has gone, hence the Exists check.
    if (game && GameController::Exists()) game->SetPuzzleSharer(nullptr);
    if (_connected && FirebaseLinkManager::Exists()) {
        FirebaseLinkManager& manager = *FirebaseLinkManager::Instance();
        manager.LinkGameReceived.Remove(this);
        manager.ShareLinkReady.Remove(this);
        manager.ShareFailed.Remove(this);
    }
}

session::ShareResult LinkWiring::SharePuzzle(const std::string& json, const std::string& message) {
    if (!FirebaseLinkManager::Exists())
        return session::ShareResult::Failed(Text("Share.NoService"));
    const FirebaseLinkManager::ShareRequest request =
        FirebaseLinkManager::Instance()->SharePuzzle(json, message);
    // Shared means the request was accepted; the link itself follows through ShareLinkReady, or an
    // error through ShareFailed.
    if (request.requested) return session::ShareResult::Shared();
    platform::Log::Warning("ZYR.QJ.The link manager did not share the puzzle: " + request.reason);
    // A link carries one byte a character; anything else is the link service's absence.
    const bool carried = online::LinkPayload::Wrap(json).has_value();
    // The logged reason is not shown to the player: if Wrap yields no value the text is
    // Share.CannotCarry, and any other refusal reads as Share.NoService.
    return session::ShareResult::Failed(Text(carried ? "Share.NoService" : "Share.CannotCarry"));
}

}  // namespace scene
