/*
 * Turns the text of a request or a relative key into a list of checked segments, and turns such a
 * list back into its stored text. FromRequest strips the leading slash and the suffix and hands
 * the rest to FromRelative, which asks IsValidKey about each segment. The remaining methods work
 * on the list alone, check nothing again and leave the path they are called on unchanged.
 */
#include "server/DbPath.h"

#include "platform/text/Utf8.h"

namespace server {

bool DbPath::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) return false;
        if (std::string_view(".$#[]/").find(c) != std::string_view::npos) return false;
    }
    // Bytes of 128 and above pass the loop, so this last check is what refuses broken multi-byte
    // sequences.
    return platform::text::IsValidUtf8(key);
}

std::optional<DbPath> DbPath::FromRelative(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // The <= gives a trailing slash one more round: "a/" yields "a" and then an empty segment,
    // which is refused, as is an empty path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (!IsValidKey(segment)) return std::nullopt;
        segments.emplace_back(segment);
        if (segments.size() > kMaxDepth) return std::nullopt;
        start = end + 1;
    }
    return DbPath(std::move(segments));
}

std::optional<DbPath> DbPath::FromRequest(std::string_view path, std::string& problem) {
    constexpr std::string_view kSuffix = ".json";
    if (path.size() < 1 + kSuffix.size() || path.front() != '/' ||
        path.substr(path.size() - kSuffix.size()) != kSuffix) {
        problem = "Invalid path: a database path ends in .json";
        return std::nullopt;
    }
    std::string_view inner = path.substr(1, path.size() - 1 - kSuffix.size());
    if (inner.empty()) return DbPath();
    // "/LB_TopScores/.json" names the board itself, as the hosted service reads it.
    if (inner.back() == '/') inner.remove_suffix(1);
    // "//.json" leaves an empty text here and is refused, while "/.json" has already returned the
    // root.
    auto parsed = FromRelative(inner);
    if (!parsed) {
        problem =
            "Invalid path: keys must be non-empty, at most 768 bytes of UTF-8, at most 32 deep, "
            "and can't contain \".\", \"#\", \"$\", \"[\", \"]\" or control characters";
        return std::nullopt;
    }
    return parsed;
}

DbPath DbPath::Child(const std::string& key) const {
    DbPath child = *this;
    child._segments.push_back(key);
    return child;
}

DbPath DbPath::Joined(const DbPath& tail) const {
    DbPath joined = *this;
    joined._segments.insert(joined._segments.end(), tail._segments.begin(), tail._segments.end());
    return joined;
}

DbPath DbPath::Parent() const {
    DbPath parent = *this;
    if (!parent._segments.empty()) parent._segments.pop_back();
    return parent;
}

std::string DbPath::Stored() const {
    std::string stored;
    for (const std::string& segment : _segments)
        stored += "/" + segment;
    return stored;
}

// Whole segments are compared, so "/ab" does not start with "/a"; a path starts with itself and
// with the root.
bool DbPath::StartsWith(const DbPath& prefix) const {
    if (prefix._segments.size() > _segments.size()) return false;
    for (size_t i = 0; i < prefix._segments.size(); ++i)
        if (_segments[i] != prefix._segments[i]) return false;
    return true;
}

}  // namespace server
