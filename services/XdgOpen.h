#pragma once
// Opens links through xdg-open, started with its argument vector (no shell ever sees the link).
// Without xdg-open on the machine, one log line says so and nothing else happens.
#include <string>
#include <vector>

#include <sys/types.h>

#include "services/UrlOpener.h"

namespace ZYR {

class XdgOpen : public UrlOpener {
public:
    // `program` is looked up on the PATH.
    explicit XdgOpen(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~XdgOpen() override;
    XdgOpen(const XdgOpen&) = delete;
    XdgOpen& operator=(const XdgOpen&) = delete;

    bool Open(const std::string& url) override;

private:
    // Collects the handlers that have finished, so none is left behind as a zombie.
    void Reap(bool wait);

    std::string _program;
    std::vector<pid_t> _children;
    bool _missingLogged = false;
};

}  // namespace ZYR
