#pragma once
// The share sheet of a desktop: the link goes to the clipboard, and a mail is opened through
// `xdg-open mailto:?subject=...&body=...`, started with an argument vector (never through a
// shell) so that nothing in the texts can become a command. The mail program is reaped later,
// without ever waiting for it.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Clipboard.h"
#include "platform/services/ShareSheet.h"

namespace platform {

class DesktopShareSheet : public ShareSheet {
public:
    // `opener`: the xdg-open program; none: mails cannot be opened.
    DesktopShareSheet(Clipboard& clipboard, std::optional<std::filesystem::path> opener);
    ~DesktopShareSheet() override;
    DesktopShareSheet(const DesktopShareSheet&) = delete;
    DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;
    // xdg-open on this process's PATH.
    static std::unique_ptr<DesktopShareSheet> FromEnvironment(Clipboard& clipboard);

    bool Share(const std::string& url, const std::string& subject) override;
    bool Mail(const std::string& subject, const std::string& body) override;

    // The mailto: address of a new mail with the subject and the body, both percent-encoded.
    static std::string MailtoUrl(const std::string& subject, const std::string& body);
    // Blocks until every started program has ended (tests only).
    void WaitForAll();

private:
    void Reap();

    Clipboard& _clipboard;
    std::optional<std::filesystem::path> _opener;
    std::vector<pid_t> _running;
};

}  // namespace platform
