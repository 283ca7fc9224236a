#pragma once
// Where delivered notifications appear: the desktop's notification service, or a recording
// stand-in in tests. Show may answer later, through Poll, that the player opened one.
#include <functional>
#include <string>

namespace platform {

class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;
    // False when it could not even be handed over.
    virtual bool Show(const std::string& id, const std::string& title, const std::string& body) = 0;
    // Reports the ids of notifications the player opened since the last call.
    virtual void Poll(const std::function<void(const std::string& id)>& opened) = 0;
    // Forgets what is on show; nothing opened after this is reported.
    virtual void Clear() = 0;
};

}  // namespace platform
