#pragma once
// Texts with numbered places, so that a translation puts the parts in its own order:
// "{0}: {1}" in one language may be "{1}. {0}" in another. {n} takes args[n]; a place with no
// argument, or braces around anything but digits, stay as written.
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

std::string FormatNumbered(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace platform::text
