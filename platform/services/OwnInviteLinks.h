#pragma once
// Our own invite-link service: the desktop has no attribution service, so a link is made here,
// in the two forms of LinkUrl, and the links that open the game (its command line, a second
// launch, a pasted link) are read here and handed on as attribution data.
#include <deque>
#include <string>
#include <utility>

#include "platform/services/InviteLinkService.h"
#include "platform/services/InviteLinkSettings.h"

namespace platform {

class OwnInviteLinks : public InviteLinkService {
public:
    // `launchUrl`: the URL the game was started with, or empty; it is opened as any other.
    explicit OwnInviteLinks(InviteLinkSettings settings, std::string launchUrl = "");

    void MakeLink(const LinkParameters& parameters,
                  std::function<void(const InviteLink&)> done) override;
    void Poll() override;
    const std::string& LaunchUrl() const override { return _launchUrl; }

    // A URL that should open the game, from `source` ("the command line", "a second launch",
    // "the clipboard"). One of ours is delivered on a later Poll; anything else is logged with
    // its source and dropped. Returns whether it was one of ours.
    bool Open(const std::string& url, const std::string& source);

    const InviteLinkSettings& Settings() const { return _settings; }

private:
    InviteLinkSettings _settings;
    std::string _launchUrl;
    std::deque<std::pair<InviteLink, std::function<void(const InviteLink&)>>> _made;
    std::deque<LinkParameters> _opened;
    std::deque<std::string> _failures;
};

}  // namespace platform
