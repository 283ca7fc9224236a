/*
 * Turns the rating, feedback and cross-promotion requests into links handed to the UrlOpener given
 * by SetCollaborators. Without an opener the actions open nothing, but FeedbackLink can still be
 * built, since it reads only the stored settings and version.
 */
#include "services/MobileActionsController.h"

#include <cstdio>
#include <utility>

#include "platform/core/Log.h"
#include "services/AnalyticsController.h"
#include "services/UrlOpener.h"

namespace ZYR {
namespace {

// Percent-encoding of everything but the unreserved characters, as a mailto: field needs.
std::string Encode(const std::string& text) {
    std::string out;
    // Unsigned, so a byte above 0x7F formats as two hex digits: é in UTF-8 becomes %C3%A9, and a
    // space becomes %20.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero that snprintf writes.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

void MobileActionsController::SetCollaborators(UrlOpener* opener, DeviceActionSettings settings,
                                               std::string version) {
    _opener = opener;
    _settings = std::move(settings);
    _version = std::move(version);
}

void MobileActionsController::Reset() {
    _opener = nullptr;
    _settings = {};
    _version.clear();
}

void MobileActionsController::OpenAppRating(bool bForce) {
    if (!bForce) return;  // no in-app rating request on a desktop
    if (_opener) _opener->Open(_settings.storePageUrl);
    // Sent even when there is no opener; a call without force has already returned and sends
    // nothing.
    AnalyticsController::CustomEvent("RateGameSettings", "");
}

std::string MobileActionsController::FeedbackLink() {
    const std::string subject = "Hangman feedback";
    // An empty version, as after Reset, shows as a question mark.
    const std::string body =
        "Hangman " + (_version.empty() ? std::string("?") : _version) + " on a desktop\n\n";
    return "mailto:" + _settings.supportEmail + "?subject=" + Encode(subject) +
           "&body=" + Encode(body);
}

void MobileActionsController::SendFeedback() {
    if (_opener) _opener->Open(FeedbackLink());
}

void MobileActionsController::OpenCrossPromotion() {
    if (_opener) _opener->Open(_settings.crossPromotionUrl);
}

}  // namespace ZYR
