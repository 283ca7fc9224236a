#pragma once
// A string-keyed dictionary that enumerates its entries in the order they were first added. The
// profile file lists each dictionary as two parallel arrays in that order, so the order is part
// of the saved format and must survive a load and a save unchanged.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZYR {

template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // The value under key, or nullptr.
    V* Find(std::string_view key) {
        auto it = _index.find(std::string(key));
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(std::string_view key) const {
        auto it = _index.find(std::string(key));
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Replaces the value of a present key in place (its position stays); appends a new one.
    void Set(std::string_view key, V value) {
        if (V* present = Find(key)) {
            *present = std::move(value);
            return;
        }
        _index.emplace(std::string(key), _entries.size());
        _entries.emplace_back(std::string(key), std::move(value));
    }

    // True when the key was there.
    bool Remove(std::string_view key) {
        auto it = _index.find(std::string(key));
        if (it == _index.end()) return false;
        const size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < _entries.size(); ++i)
            _index[_entries[i].first] = i;
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace ZYR
