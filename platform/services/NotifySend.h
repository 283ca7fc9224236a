#pragma once
// The desktop's notification service through the `notify-send` program. It is started with an
// argument vector, never through a shell, and the texts go after "--", so nothing in a title or a
// body can become a command or an option. Where notify-send can wait for the player's click, a
// click on the notification comes back through Poll; an older notify-send that does not know the
// waiting options is noticed and used without them. Everything is polled; nothing blocks.
//
// A notify-send that can wait also prints the id the notification server gave the notification;
// Clear then asks the server to close what is still on show (the freedesktop CloseNotification
// call through `gdbus`, again with an argument vector), so that a reminder the player opened in
// the game does not stay on the desktop. Without gdbus, or with an older notify-send, what is on
// show stays until the player dismisses it.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/NotificationDisplay.h"

namespace platform {

class NotifySend : public NotificationDisplay {
public:
    // `closer` is the gdbus program that closes notifications on the server; none: never closed.
    explicit NotifySend(std::filesystem::path program,
                        std::optional<std::filesystem::path> closer = std::nullopt);
    ~NotifySend() override;
    NotifySend(const NotifySend&) = delete;
    NotifySend& operator=(const NotifySend&) = delete;

    // The first executable "notify-send" in the folders of a PATH value. Empty and relative
    // entries are skipped: they would name whatever folder the game happens to run in.
    static std::optional<std::filesystem::path> FindOnPath(
        std::string_view pathVariable, std::string_view program = "notify-send");
    // On this process's PATH; nullptr when there is none.
    static std::unique_ptr<NotifySend> FromEnvironment();

    // The arguments after the program name. The body is escaped for the markup that
    // notification servers read in it; control characters other than line breaks are dropped.
    static std::vector<std::string> Arguments(std::string_view title, std::string_view body,
                                              bool waitForClick);

    bool Show(const std::string& id, const std::string& title, const std::string& body) override;
    void Poll(const std::function<void(const std::string& id)>& opened) override;
    // The arguments of gdbus that close the server's notification `serverId`.
    static std::vector<std::string> CloseArguments(unsigned long serverId);

    // Stops waiting for clicks on what is on show, and asks the server to close it.
    void Clear() override;

    // Children not yet finished (notify-send and gdbus alike).
    size_t Running() const { return _children.size() + _closing.size(); }
    // Blocks until every child has finished (tests only).
    void WaitForAll();

private:
    struct Child {
        pid_t pid = -1;
        int output = -1;  // read end of the child's stdout and stderr; non-blocking
        std::string id;
        std::string title;
        std::string body;
        std::string text;  // what it wrote so far
        bool waitForClick = false;
        bool listening = true;
        std::optional<unsigned long> serverId;  // the first line of a waiting notify-send
    };

    bool Spawn(const std::string& id, const std::string& title, const std::string& body,
               bool waitForClick);
    static void Drain(Child& child);
    bool Run(const std::filesystem::path& program, const std::vector<std::string>& args, int output,
             pid_t& pid);
    void Finished(Child& child, int status, const std::function<void(const std::string&)>& opened);

    std::filesystem::path _program;
    std::optional<std::filesystem::path> _closer;
    std::vector<Child> _children;
    std::vector<pid_t> _closing;  // gdbus calls not yet reaped
    bool _waitSupported = true;
};

}  // namespace platform
