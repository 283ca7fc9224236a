#pragma once
// Limits for JSON that comes from outside the program (files on disk, links, server answers).
// A parser builds a document recursively, so a text nested a hundred thousand levels deep can
// overflow the stack while it is copied or destroyed; a huge file costs many times its size in
// memory. Every reader of outside JSON checks the text against these limits first and treats a
// text over them as damaged.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::json {

struct Limits {
    std::size_t maxBytes = 16u << 20;  // 16 MiB: far above any pack, profile or table we ship
    int maxDepth = 64;                 // our deepest document nests four levels
};

// Empty when the text is within the limits; otherwise one line that says which limit it broke
// ("nested deeper than 64 levels", "larger than 16777216 bytes"). Scans the text once without
// building anything; brackets inside strings do not count.
std::string CheckLimits(std::string_view text, const Limits& limits = {});

}  // namespace platform::json
