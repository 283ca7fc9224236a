/*
 * Turns a puzzle record into an invite link, and an arriving link back into a record for the
 * listeners. SharePuzzle wraps the record and asks ZYR_AppsFlyerComponent for a link; the answer
 * comes later through ShortLinkResult or LinkFailed. OnDynamicLink decodes and checks incoming
 * data, and Deliver passes it on, at once or from Update. Fields carry the state between these
 * steps: _userMessage and _resultShortLink for a share, _pendingRecord for an opened link.
 */
#include "online/FirebaseLinkManager.h"

#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "online/ZYR_AppsFlyerComponent.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"

using platform::Log;

namespace {

constexpr const char* kNotOpened = "ZYR.QJ. a shared link was not opened: ";

}  // namespace

void FirebaseLinkManager::Awake() {
    SetInstance();
    ZYR_AppsFlyerComponent::LinkGenerated.Add(
        this, [this](const std::string& link) { ShortLinkResult(link); });
    ZYR_AppsFlyerComponent::LinkOpened.Add(
        this, [this](const std::string& data) { OnDynamicLink(data); });
    ZYR_AppsFlyerComponent::LinkFailed.Add(this,
                                           [this](const std::string& error) { LinkFailed(error); });
}

// The three lists are static and their handlers capture this, so they must be removed before the
// object goes; a later link event would otherwise call into a destroyed manager.
void FirebaseLinkManager::OnDestroy() {
    ZYR_AppsFlyerComponent::LinkGenerated.Remove(this);
    ZYR_AppsFlyerComponent::LinkOpened.Remove(this);
    ZYR_AppsFlyerComponent::LinkFailed.Remove(this);
}

void FirebaseLinkManager::Update() {
    if (_pendingRecord && !LinkGameReceived.Empty()) Deliver();
}

std::optional<std::string> FirebaseLinkManager::EncryptMessage(const std::string& message) {
    return online::LinkPayload::NumericIn(message);
}

std::optional<std::string> FirebaseLinkManager::DecryptMessage(const std::string& message) {
    return online::LinkPayload::NumericOut(message);
}

FirebaseLinkManager::ShareRequest FirebaseLinkManager::SharePuzzle(const std::string& puzzle,
                                                                   const std::string& messageuser) {
    Log::Info("ZYR.QJ.1 SharePuzzle puzzle " + puzzle);
    const auto payload = online::LinkPayload::Wrap(puzzle);
    if (!payload) {
        // The link carries one byte per character: a letter beyond Latin-1 cannot travel.
        Log::Error(
            "ZYR.QJ.1 SharePuzzle cannot share the puzzle: it holds a character the link "
            "cannot carry");
        return {false, "This puzzle cannot be shared: it uses a letter a link cannot carry."};
    }
    // The answer brings only the link, so the subject waits here until ShowNativeSharing reads it.
    _userMessage = messageuser;
    auto* adapter = ZYR_AppsFlyerComponent::Exists() ? ZYR_AppsFlyerComponent::Instance() : nullptr;
    if (!adapter) {
        Log::Error("ZYR.QJ.1 SharePuzzle cannot share the puzzle: no invite-link service");
        return {false, "Links cannot be made right now."};
    }
    adapter->GenerateInviteLink(*payload);
    return {true, ""};
}

void FirebaseLinkManager::ShortLinkResult(const std::string& link) {
    Log::Info("ZYR.QJ.12 ShortLinkResult " + link);
    _resultShortLink = link;
    Invoke("ShowNativeSharing", 0.1, [this] { ShowNativeSharing(); });
}

void FirebaseLinkManager::ShowNativeSharing() {
    Log::Info("ZYR.QJ.13 ShortLinkResult " + _resultShortLink);
    // Starting from an empty SharedLink keeps an earlier share's web link from lingering. It is
    // filled completely before the listeners run, since they may read LastShare or call MailLink.
    _lastShare = SharedLink{};
    _lastShare.link = _resultShortLink;
    _lastShare.subject = _userMessage;
    if (ZYR_AppsFlyerComponent::Exists())
        _lastShare.webLink = ZYR_AppsFlyerComponent::Instance()->LastWebLink();
    _lastShare.copied = _shareSheet && _shareSheet->Share(_resultShortLink, _userMessage);
    ShareLinkReady.Invoke(_lastShare);
    gameObject().GetEngine().Events().Send("ShareLinkReady");
}

void FirebaseLinkManager::LinkFailed(const std::string& error) {
    // Told to the player instead of ending in silence.
    Log::Warning("ZYR.QJ.12 the link could not be made: " + error);
    ShareFailed.Invoke(error);
    gameObject().GetEngine().Events().Send("ShareLinkFailed");
}

// Works from the last share prepared by ShowNativeSharing, so it returns false until there is one.
// The body is the subject, a blank line, the game link and, if known, the web link on its own
// line.
bool FirebaseLinkManager::MailLink() {
    if (!_shareSheet || _lastShare.link.empty()) return false;
    std::string body = _lastShare.subject + "\n\n" + _lastShare.link;
    if (!_lastShare.webLink.empty()) body += "\n" + _lastShare.webLink;
    return _shareSheet->Mail(_lastShare.subject, body);
}

void FirebaseLinkManager::OnDynamicLink(const std::string& data) {
    Log::Info("ZYR.QJ.  customPuzzle " + data);
    // Tested apart from CutBody so that the log can tell a missing start marker from a missing end
    // marker.
    if (data.find(online::LinkPayload::kStart) == std::string::npos) {
        Log::Warning(std::string(kNotOpened) + "its gameData has no start marker");
        return;
    }
    const auto body = online::LinkPayload::CutBody(data);
    if (!body) {
        Log::Error(std::string(kNotOpened) + "its gameData has no end marker after the start");
        return;
    }
    Log::Info("ZYR.QJ.  customPuzzle " + std::string(*body));
    const auto record = online::LinkPayload::NumericOut(*body);
    if (!record) {
        Log::Error(std::string(kNotOpened) + "its gameData holds a piece that is not a byte");
        return;
    }
    Log::Info("ZYR.OPENING CUSTOM PUZZLE decrypted " + *record);
    // A record the round could not be played from never reaches the session.
    const auto read = online::LinkRecord::Read(*record);
    if (!read.puzzle) {
        Log::Error("ZYR.QJ.LINK GAME WRONG! " + read.problem);
        return;
    }
    // There is one slot: a newer link replaces a record that is still waiting. Listeners get the
    // decoded text, not the puzzle parsed for the check.
    _pendingRecord = *record;
    if (!LinkGameReceived.Empty()) Deliver();
}

void FirebaseLinkManager::Deliver() {
    const std::string record = std::move(*_pendingRecord);
    // Moving the string out leaves the optional engaged, so without this reset Update would
    // deliver again on the next frame. Resetting before Invoke also lets a listener open another
    // link without losing it.
    _pendingRecord.reset();
    LinkGameReceived.Invoke(record);
}
