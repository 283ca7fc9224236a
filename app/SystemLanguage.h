#pragma once
// The player's preferred languages, most preferred first, as lower-case codes ("es", "en").
#include <string>
#include <vector>

namespace app {

std::vector<std::string> PreferredLanguages();

}  // namespace app
