#pragma once
// The invite-link service the game shares puzzles through: it makes a link that carries a few
// named parameters, and it reports the parameters of every link through which the game was
// opened (its attribution data). Results and attribution data arrive on Poll, on the main thread.
#include <functional>
#include <map>
#include <string>

#include "platform/core/CallbackList.h"

namespace platform {

using LinkParameters = std::map<std::string, std::string>;

struct InviteLink {
    bool ok = false;
    std::string link;     // the link to share (the app's own scheme)
    std::string webLink;  // the same link as a web address; may be empty
    std::string error;    // why there is none, when !ok
};

class InviteLinkService {
public:
    virtual ~InviteLinkService() = default;

    // Asks for a link; `done` runs exactly once, from a later Poll.
    virtual void MakeLink(const LinkParameters& parameters,
                          std::function<void(const InviteLink&)> done) = 0;
    // Delivers what is pending: made links, and attribution data once someone listens for it
    // (data that arrives before the game is ready waits for it instead of being lost).
    virtual void Poll() = 0;
    // The URL that started the game, or empty.
    virtual const std::string& LaunchUrl() const = 0;

    // The parameters of a link through which the game was opened.
    CallbackList<const LinkParameters&> AppOpenAttribution;
    // A link that opened the game but could not be read (one line for the log).
    CallbackList<const std::string&> AppOpenAttributionFailure;

protected:
    InviteLinkService() = default;
};

}  // namespace platform
