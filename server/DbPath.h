#pragma once
// A database path: its segments, checked the way the hosted service checks keys (non-empty UTF-8
// of at most 768 bytes, none of . $ # [ ] / and no control characters), at most 32 deep. The
// stored form is "/a/b" ("" for the root), so that a node's whole subtree is one key range.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class DbPath {
public:
    static constexpr size_t kMaxDepth = 32;
    static constexpr size_t kMaxKeyBytes = 768;

    DbPath() = default;
    explicit DbPath(std::vector<std::string> segments) : _segments(std::move(segments)) {}

    // The path of a request ("/LB_TopScores/abc.json", already percent-decoded); nothing when it
    // does not end in ".json" or a segment is not a valid key. `problem` says why.
    static std::optional<DbPath> FromRequest(std::string_view path, std::string& problem);
    // A child key of a written value, or a PATCH key (which may hold several segments).
    static bool IsValidKey(std::string_view key);
    static std::optional<DbPath> FromRelative(std::string_view path);

    const std::vector<std::string>& Segments() const { return _segments; }
    size_t Depth() const { return _segments.size(); }
    bool IsRoot() const { return _segments.empty(); }
    DbPath Child(const std::string& key) const;
    DbPath Joined(const DbPath& tail) const;
    DbPath Parent() const;  // the root's parent is the root
    std::string Stored() const;
    bool StartsWith(const DbPath& prefix) const;

private:
    std::vector<std::string> _segments;
};

}  // namespace server
