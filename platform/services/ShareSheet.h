#pragma once
// The share sheet: hands a link to the player's other programs. The desktop form copies the link
// to the clipboard and, at the player's choice, opens a mail to send it; the null twin records
// what it was asked.
#include <string>
#include <vector>

namespace platform {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Shares the link; false when it did not go anywhere (the clipboard refused it).
    virtual bool Share(const std::string& url, const std::string& subject) = 0;
    // Opens a new mail with the subject and the body; false when no mail program could start.
    virtual bool Mail(const std::string& subject, const std::string& body) = 0;

protected:
    ShareSheet() = default;
};

class NullShareSheet : public ShareSheet {
public:
    struct Call {
        std::string what;  // "share" or "mail"
        std::string first;
        std::string second;
    };
    bool Share(const std::string& url, const std::string& subject) override {
        calls.push_back({"share", url, subject});
        return shareWorks;
    }
    bool Mail(const std::string& subject, const std::string& body) override {
        calls.push_back({"mail", subject, body});
        return true;
    }

    std::vector<Call> calls;
    bool shareWorks = true;
};

}  // namespace platform
