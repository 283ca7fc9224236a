#pragma once
// Shares a puzzle as a link and opens the puzzles of links that arrive. Sharing wraps the record
// into the link payload, asks the invite-link adapter for a link and hands it to the share sheet
// (on a desktop: the clipboard, and a mail at the player's choice). An arriving payload is cut,
// decoded and checked before the game session gets the record; a bad one is logged and dropped.
//
// Outcomes, for the share popup and the session:
//   SharePuzzle's result   whether a link was asked for; otherwise why the puzzle cannot be shared
//   ShareLinkReady         the link is on its way (copied, or shown to copy by hand); also the
//                          game event "ShareLinkReady"
//   ShareFailed            no link could be made; also the game event "ShareLinkFailed"
//   LinkGameReceived       the record text of an opened link, for GameController::SetLinkGame;
//                          a record that arrives before anyone listens waits for the listener
#include <optional>
#include <string>

#include "framework/SingletonComponent.h"
#include "platform/core/CallbackList.h"
#include "platform/services/ShareSheet.h"

class FirebaseLinkManager : public ZYR::SingletonComponent<FirebaseLinkManager> {
public:
    // Null: links are made and reported, but handed to no share sheet.
    explicit FirebaseLinkManager(platform::ShareSheet* shareSheet) : _shareSheet(shareSheet) {}

    struct ShareRequest {
        bool requested = false;
        std::string reason;  // for the player, when !requested
    };
    struct SharedLink {
        std::string link;     // the game's own link (hangman://...)
        std::string webLink;  // the same as a web address
        std::string subject;
        bool copied = false;  // the share sheet took it (on a desktop: it is on the clipboard)
    };

    // `puzzle` is the record text, `messageuser` the share's subject.
    ShareRequest SharePuzzle(const std::string& puzzle, const std::string& messageuser);
    // The second button of the share popup: a new mail with the last link.
    bool MailLink();

    static std::optional<std::string> EncryptMessage(const std::string& message);
    static std::optional<std::string> DecryptMessage(const std::string& message);

    void ShortLinkResult(const std::string& link);
    void OnDynamicLink(const std::string& data);

    const SharedLink& LastShare() const { return _lastShare; }

    platform::CallbackList<const SharedLink&> ShareLinkReady;
    platform::CallbackList<const std::string&> ShareFailed;
    platform::CallbackList<const std::string&> LinkGameReceived;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowNativeSharing();
    void LinkFailed(const std::string& error);
    void Deliver();

    platform::ShareSheet* _shareSheet;
    std::string _userMessage;
    std::string _resultShortLink;
    SharedLink _lastShare;
    std::optional<std::string> _pendingRecord;
};
