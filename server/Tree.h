#pragma once
// The database's JSON tree in SQLite.
//
// Every leaf (string, number, boolean) is one row of `nodes`, keyed by its stored path
// ("/LB_TopScores/<id>/score") with its JSON text. A node's subtree is then the key range
// [path + "/", path + "0") plus the path itself ('0' follows '/'), so reading or replacing a
// record touches only its own rows. Objects are implied by their leaves: an empty object or a
// null is simply absent, as in the hosted database. Arrays are stored as objects keyed "0", "1"...
//
// Ordering by "score" must not scan a board: every leaf named "score" holding a number is also a
// row of `scores` (parent path, child key, score), indexed by (parent, score). The top N of a
// board of a million records is then N index steps plus N small range reads.
#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Database.h"
#include "server/DbPath.h"

namespace server {

class Tree {
public:
    // A read that would gather more leaves than this is refused rather than built in memory
    // (about 140,000 board records; the top of a bigger board is read with a score query).
    static constexpr size_t kMaxReadLeaves = 1'000'000;
    struct TooLarge : std::runtime_error {
        TooLarge() : std::runtime_error("the node is too large to read in one request") {}
    };

    struct ScoreQuery {
        std::optional<size_t> limitToFirst, limitToLast;
        std::optional<double> startAt, endAt;
    };

    explicit Tree(Database& db, size_t maxReadLeaves = kMaxReadLeaves);

    nlohmann::json Get(const DbPath& path);  // null when nothing is there; may throw TooLarge
    // The same as JSON text, written straight from the rows (the answer of a read).
    std::string GetText(const DbPath& path);
    // The node's child keys, each with true; a leaf itself.
    nlohmann::json Shallow(const DbPath& path);
    // The children of `path` with a numeric "score" in the query's range, the lowest
    // (limitToFirst) or highest (limitToLast) N of them, as an object keyed by child.
    std::string ByScore(const DbPath& path, const ScoreQuery& query);  // JSON text

    // Counts the writes: an answer read at one generation holds until the next.
    uint64_t Generation() const { return _generation; }

    // Each in one transaction. A null value deletes.
    void Set(const DbPath& path, const nlohmann::json& value);
    // Every (relative path, value) pair is set in turn, all in one transaction.
    void Update(const DbPath& path, const std::vector<std::pair<DbPath, nlohmann::json>>& children);
    // Seeds many children at once (benchmarks, imports): one transaction, no per-child reads.
    void BulkSet(const DbPath& parent,
                 const std::vector<std::pair<std::string, nlohmann::json>>& children);

private:
    std::string GetTextLocked(const DbPath& path);
    void SetLocked(const DbPath& path, const nlohmann::json& value);
    void DeleteSubtree(const DbPath& path);
    void DeleteLeaf(const DbPath& path);
    void InsertLeaves(const DbPath& path, const nlohmann::json& value);

    Database& _db;
    size_t _maxReadLeaves;
    std::atomic<uint64_t> _generation{0};
};

}  // namespace server
