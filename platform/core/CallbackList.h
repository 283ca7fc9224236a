#pragma once
// A list of handlers keyed by their subscriber. Adding a handler first removes any handler of the
// same key, so no handler is ever subscribed twice; removing during an invocation is safe.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <typename... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) { Add(owner, std::string(), std::move(handler)); }
    void Add(const void* owner, std::string tag, Handler handler) {
        Remove(owner, tag);
        _entries.push_back(
            std::make_shared<Entry>(Entry{owner, std::move(tag), std::move(handler), true}));
    }
    void Remove(const void* owner) { Remove(owner, std::string()); }
    void Remove(const void* owner, const std::string& tag) {
        auto it = std::remove_if(_entries.begin(), _entries.end(), [&](const auto& e) {
            if (e->owner != owner || e->tag != tag) return false;
            e->live = false;
            return true;
        });
        _entries.erase(it, _entries.end());
    }
    void Clear() {
        for (auto& e : _entries)
            e->live = false;
        _entries.clear();
    }

    // Calls every handler present when the call began, unless it was removed meanwhile.
    void Invoke(Args... args) {
        auto snapshot = _entries;
        for (auto& e : snapshot) {
            if (e->live) e->handler(args...);
        }
    }

    bool Empty() const { return _entries.empty(); }
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        const void* owner;
        std::string tag;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace platform
