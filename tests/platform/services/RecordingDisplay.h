#pragma once
// A notification display for tests: records what it was shown and reports the openings a test
// asks for.
#include <string>
#include <vector>

#include "platform/services/NotificationDisplay.h"

namespace platform::testing {

class RecordingDisplay : public NotificationDisplay {
public:
    struct Shown {
        std::string id;
        std::string title;
        std::string body;
    };

    bool Show(const std::string& id, const std::string& title, const std::string& body) override {
        shown.push_back({id, title, body});
        return accept;
    }
    void Poll(const std::function<void(const std::string& id)>& opened) override {
        auto ids = std::move(toOpen);
        toOpen.clear();
        for (const auto& id : ids)
            opened(id);
    }
    void Clear() override {
        ++clears;
        toOpen.clear();
    }

    std::vector<Shown> shown;
    std::vector<std::string> toOpen;  // reported by the next Poll
    int clears = 0;
    bool accept = true;
};

}  // namespace platform::testing
