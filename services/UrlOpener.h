#pragma once
// Opens a link with the desktop's handler for it (a web page in the browser, a mailto: link in
// the mail program). Tests hand the device actions one that records.
#include <string>

namespace ZYR {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Whether the handler was started (not whether it managed to show the link).
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace ZYR
