/*
 * Makes invite links and reads the ones that open the game, with Poll as the point where results
 * reach the game. MakeLink and Open only queue what they produce: finished links, parsed
 * parameters and failure lines each wait in their own queue. Poll empties those queues in that
 * order, so no handler runs inside the call that caused it.
 */
#include "platform/services/OwnInviteLinks.h"

#include "platform/core/Log.h"
#include "platform/services/LinkUrl.h"

namespace platform {
namespace {
// Bounds _opened and _failures separately: a 17th waiting entry pushes out the oldest, so the
// latest 16 survive.
constexpr size_t kMaxPending = 16;
}  // namespace

OwnInviteLinks::OwnInviteLinks(InviteLinkSettings settings, std::string launchUrl)
    : _settings(std::move(settings)), _launchUrl(std::move(launchUrl)) {
    // Opened before anyone could have subscribed; the result waits in its queue until a Poll finds
    // a handler.
    if (!_launchUrl.empty()) Open(_launchUrl, "the command line");
}

void OwnInviteLinks::MakeLink(const LinkParameters& parameters,
                              std::function<void(const InviteLink&)> done) {
    InviteLink link;
    if (parameters.empty()) {
        link.error = "a link needs something to carry";
    } else {
        link.link = LinkUrl::AppForm(parameters);
        link.webLink = LinkUrl::WebForm(parameters, _settings);
        // A link the receiving game would refuse is no link at all.
        if (link.webLink.size() > LinkUrl::kMaxBytes) {
            link.error = "the link would be " + std::to_string(link.webLink.size()) +
                         " bytes; a game reads at most " + std::to_string(LinkUrl::kMaxBytes);
            link.link.clear();
            link.webLink.clear();
        } else {
            link.ok = true;
        }
    }
    // Failures are queued as well, so `done` hears of them through link.error with ok left unset.
    _made.emplace_back(std::move(link), std::move(done));
}

bool OwnInviteLinks::Open(const std::string& url, const std::string& source) {
    LinkUrl::Parsed parsed = LinkUrl::Parse(url, _settings);
    if (!parsed.parameters) {
        const std::string line =
            "invite links: a link from " + source + " was ignored: " + parsed.problem;
        Log::Warning(line);
        if (_failures.size() >= kMaxPending) _failures.pop_front();
        _failures.push_back(line);
        return false;
    }
    Log::Info("invite links: a link from " + source + " opens the game");
    // A flood of links (a script pasting in a loop) must not grow without end.
    if (_opened.size() >= kMaxPending) _opened.pop_front();
    _opened.push_back(std::move(*parsed.parameters));
    return true;
}

void OwnInviteLinks::Poll() {
    // Taken out first: a handler may ask for another link or open another one.
    auto made = std::move(_made);
    // A moved-from deque has no guaranteed contents, so it is emptied explicitly before handlers
    // can add to it.
    _made.clear();
    for (auto& [link, done] : made)
        if (done) done(link);
    // Without a subscriber the links stay queued for a later Poll. A link opened by a `done`
    // callback above still goes out in this Poll; one opened by an attribution handler waits for
    // the next.
    if (!AppOpenAttribution.Empty()) {
        auto opened = std::move(_opened);
        _opened.clear();
        for (const auto& parameters : opened)
            AppOpenAttribution.Invoke(parameters);
    }
    if (!AppOpenAttributionFailure.Empty()) {
        auto failures = std::move(_failures);
        _failures.clear();
        for (const auto& line : failures)
            AppOpenAttributionFailure.Invoke(line);
    }
}

}  // namespace platform
