/*
 * Keeps a JSON tree as one SQLite row per leaf and rebuilds JSON from key ranges, with a second
 * table of numeric scores for ranked reads. Reads lock the database mutex and share GetTextLocked,
 * which expects it held. Writes run inside _db.Write: they first clear what the new value
 * replaces, then insert its leaves. The two tables must change together, so code that adds or
 * removes a score leaf also handles its score row. The generation rises once a write has gone
 * through.
 */
#include "server/Tree.h"

namespace server {
namespace {
using nlohmann::json;

// The end of a subtree's key range: "/a" + "0" sorts after every "/a/...".
std::string RangeEnd(const std::string& stored) {
    return stored + "0";
}

// Cuts at every slash and keeps empty parts: "a/b" gives "a" and "b", "a/" gives "a" and "". Even
// empty text yields one part, so GetTextLocked may take keys.back() unchecked.
std::vector<std::string> Split(std::string_view relative) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        parts.emplace_back(relative.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A key as a JSON string: keys hold no control characters, only quotes and backslashes need
// escaping.
std::string Quoted(const std::string& key) {
    std::string out = "\"";
    for (const char c : key) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A score row belongs to a leaf ".../<parent>/<child>/score".
bool IsScoreLeaf(const DbPath& path) {
    return path.Depth() >= 2 && path.Segments().back() == "score";
}
}  // namespace

Tree::Tree(Database& db, size_t maxReadLeaves) : _db(db), _maxReadLeaves(maxReadLeaves) {
    // In a WITHOUT ROWID table an index also carries the primary key columns, so scores_by_score
    // yields equal scores in child order and ByScore needs no separate sort.
    _db.Exec(
        "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL) "
        "WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS scores (parent TEXT NOT NULL, child TEXT NOT NULL, "
        "score REAL NOT NULL, PRIMARY KEY (parent, child)) WITHOUT ROWID;"
        "CREATE INDEX IF NOT EXISTS scores_by_score ON scores (parent, score);");
}

json Tree::Get(const DbPath& path) {
    return json::parse(GetText(path));
}

std::string Tree::GetText(const DbPath& path) {
    std::lock_guard lock(_db.Mutex());
    return GetTextLocked(path);
}

// The caller must hold the database mutex. A leaf is answered with its stored JSON text as it is;
// a path with nothing at or below it gives "null".
std::string Tree::GetTextLocked(const DbPath& path) {
    const std::string stored = path.Stored();
    Database::Statement exact(_db, "SELECT value FROM nodes WHERE path = ?1");
    if (exact.Bind(1, stored).Step()) return exact.Text(0);
    Database::Statement range(_db, "SELECT path, value FROM nodes WHERE path >= ?1 AND path < ?2");
    range.Bind(1, stored + "/").Bind(2, RangeEnd(stored));
    // The rows come in path order, so every object's leaves are contiguous: the text is written
    // in one pass, opening and closing objects as the path changes.
    std::string out;
    std::vector<std::string> open;  // the objects open below the node
    size_t leaves = 0;
    while (range.Step()) {
        // Counted before the row is used: exactly _maxReadLeaves leaves still pass, one more
        // throws and the text built so far is dropped.
        if (++leaves > _maxReadLeaves) throw TooLarge();
        const std::string leaf = range.Text(0);
        // The extra 1 skips the slash: below "/a", the leaf "/a/x/score" becomes the keys "x" and
        // "score".
        const std::vector<std::string> keys =
            Split(std::string_view(leaf).substr(stored.size() + 1));
        if (out.empty()) out = "{";
        size_t common = 0;
        // Counts the open objects this leaf shares with the one before. The last key names the
        // leaf itself, hence the + 1. With x and y open and the leaf x/z/s, common is 1: y is
        // closed, a comma follows, z is opened and s written in it.
        while (common < open.size() && common + 1 < keys.size() && open[common] == keys[common])
            ++common;
        for (; open.size() > common; open.pop_back())
            out += '}';
        // Only a just opened object ends in a brace here, as a leaf's text is a string, number or
        // boolean; anything else needs a comma before the next member.
        if (out.back() != '{') out += ',';
        for (size_t i = common; i + 1 < keys.size(); ++i) {
            out += Quoted(keys[i]) + ":{";
            open.push_back(keys[i]);
        }
        out += Quoted(keys.back()) + ":" + range.Text(1);
    }
    if (out.empty()) return "null";
    // Closes the objects still open below the node; the last brace closes the node itself.
    out.append(open.size(), '}');
    return out + "}";
}

json Tree::Shallow(const DbPath& path) {
    std::lock_guard lock(_db.Mutex());
    const std::string stored = path.Stored();
    Database::Statement exact(_db, "SELECT value FROM nodes WHERE path = ?1");
    if (exact.Bind(1, stored).Step()) return json::parse(exact.Text(0));
    // One index step per child: skip past each child's whole range to find the next one.
    Database::Statement next(_db,
                             "SELECT path FROM nodes WHERE path >= ?1 AND path < ?2 "
                             "ORDER BY path LIMIT 1");
    // Starts as JSON null and becomes an object with the first child, so a node without children
    // answers null.
    json result;
    std::string from = stored + "/";
    while (true) {
        next.Bind(1, from).Bind(2, RangeEnd(stored));
        if (!next.Step()) break;
        const std::string leaf = next.Text(0);
        // SQLite refuses new bindings on a statement that has been stepped but not reset. The path
        // was copied into leaf first, because a reset ends the life of the row's text.
        next.Reset();
        const std::string_view rest = std::string_view(leaf).substr(stored.size() + 1);
        const std::string child(rest.substr(0, rest.find('/')));
        result[child] = true;
        from = stored + "/" + child + "0";
    }
    return result;
}

// Works under one lock from the ranking to the last child's text, so no write guarded by the same
// mutex can come between them. Without a match the answer is "{}", not "null".
std::string Tree::ByScore(const DbPath& path, const ScoreQuery& query) {
    std::lock_guard lock(_db.Mutex());
    // limitToLast decides the direction and wins when both limits are given. The members are then
    // written highest score first, equal scores by descending child key.
    const bool fromTop = query.limitToLast.has_value();
    const std::string order = fromTop ? "DESC" : "ASC";
    const std::string sql =
        "SELECT child FROM scores WHERE parent = ?1 AND score >= ?2 AND score <= ?3 "
        "ORDER BY score " +
        order + ", child " + order + " LIMIT ?4";
    Database::Statement select(_db, sql.c_str());
    const auto limit = fromTop ? query.limitToLast : query.limitToFirst;
    // An absent bound becomes an infinity and an absent limit the largest 64-bit integer, so the
    // same SQL serves every mix of options. Both bounds are inclusive.
    select.Bind(1, path.Stored())
        .Bind(2, query.startAt.value_or(-std::numeric_limits<double>::infinity()))
        .Bind(3, query.endAt.value_or(std::numeric_limits<double>::infinity()))
        .Bind(4, static_cast<int64_t>(limit.value_or(static_cast<size_t>(INT64_MAX))));
    std::vector<std::string> children;
    while (select.Step())
        children.push_back(select.Text(0));
    std::string result = "{";
    // Each child is read by its own GetTextLocked call, so the leaf limit applies per child and
    // not to the whole answer.
    for (const std::string& child : children) {
        if (result.size() > 1) result += ',';
        result += Quoted(child) + ":" + GetTextLocked(path.Child(child));
    }
    return result + "}";
}

void Tree::Set(const DbPath& path, const json& value) {
    _db.Write([&] { SetLocked(path, value); });
    // Reached only when Write returns; if it throws, the generation stays as it was.
    ++_generation;
}

// Pairs are applied in order, so where two overlap the later one wins: "a" and then "a/b" leaves
// the new b inside the new a. The whole batch raises the generation by one.
void Tree::Update(const DbPath& path, const std::vector<std::pair<DbPath, json>>& children) {
    _db.Write([&] {
        for (const auto& [relative, value] : children)
            SetLocked(path.Joined(relative), value);
    });
    ++_generation;
}

// Skips SetLocked's walk up the tree, so neither the parent nor a node above it may be a leaf. A
// key given twice keeps its last value, since each turn clears the child first.
void Tree::BulkSet(const DbPath& parent,
                   const std::vector<std::pair<std::string, json>>& children) {
    _db.Write([&] {
        for (const auto& [key, value] : children) {
            DeleteSubtree(parent.Child(key));
            InsertLeaves(parent.Child(key), value);
        }
    });
    ++_generation;
}

void Tree::SetLocked(const DbPath& path, const json& value) {
    // A leaf on the way down would otherwise sit beside its own new children.
    for (DbPath above = path; !above.IsRoot();) {
        above = above.Parent();
        DeleteLeaf(above);
    }
    DeleteSubtree(path);
    InsertLeaves(path, value);
}

// Removes one row, not what lies below it. For "/LB/7/score" the score row with parent "/LB" and
// child "7" goes too, or ByScore would still rank that record.
void Tree::DeleteLeaf(const DbPath& path) {
    Database::Statement(_db, "DELETE FROM nodes WHERE path = ?1").Bind(1, path.Stored()).Run();
    if (IsScoreLeaf(path)) {
        const DbPath record = path.Parent();
        Database::Statement(_db, "DELETE FROM scores WHERE parent = ?1 AND child = ?2")
            .Bind(1, record.Parent().Stored())
            .Bind(2, record.Segments().back())
            .Run();
    }
}

void Tree::DeleteSubtree(const DbPath& path) {
    const std::string stored = path.Stored();
    DeleteLeaf(path);
    Database::Statement(_db, "DELETE FROM nodes WHERE path >= ?1 AND path < ?2")
        .Bind(1, stored + "/")
        .Bind(2, RangeEnd(stored))
        .Run();
    // Score rows of records inside the subtree, and of the path itself when it is a record.
    Database::Statement(_db,
                        "DELETE FROM scores WHERE parent = ?1 OR (parent >= ?2 AND parent < ?3)")
        .Bind(1, stored)
        .Bind(2, stored + "/")
        .Bind(3, RangeEnd(stored))
        .Run();
    // Deleting the record "/LB/7" must drop the row with parent "/LB" and child "7", which the
    // range above does not cover. The root has no parent to look under.
    if (!path.IsRoot()) {
        Database::Statement(_db, "DELETE FROM scores WHERE parent = ?1 AND child = ?2")
            .Bind(1, path.Parent().Stored())
            .Bind(2, path.Segments().back())
            .Run();
    }
}

// Expects the place to be cleared already: the plain INSERT violates the primary key if the path
// still has a row. Nulls and empty containers leave no rows.
void Tree::InsertLeaves(const DbPath& path, const json& value) {
    if (value.is_null()) return;
    if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            InsertLeaves(path.Child(key), child);
        return;
    }
    // Indexes become keys and null elements leave gaps: [5,null,7] is stored under "0" and "2".
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            InsertLeaves(path.Child(std::to_string(i)), value[i]);
        return;
    }
    Database::Statement(_db, "INSERT INTO nodes (path, value) VALUES (?1, ?2)")
        .Bind(1, path.Stored())
        .Bind(2, value.dump())
        .Run();
    // A score that is not a number stays an ordinary leaf, readable but absent from ByScore.
    if (IsScoreLeaf(path) && value.is_number()) {
        const DbPath record = path.Parent();
        Database::Statement(
            _db, "INSERT OR REPLACE INTO scores (parent, child, score) VALUES (?1, ?2, ?3)")
            .Bind(1, record.Parent().Stored())
            .Bind(2, record.Segments().back())
            .Bind(3, value.get<double>())
            .Run();
    }
}

}  // namespace server
