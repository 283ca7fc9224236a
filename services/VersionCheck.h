#pragma once
// The launch's look at "LastVersion": records the build's version when it differs from the one
// stored. A store without the key is either a first launch on this data folder (no key at all
// and no saved profile: there is nothing to clear) or a player's data from a build that did not
// record its version: that is kept whole, never wiped.
#include <string>
#include <string_view>

namespace platform {
class PreferenceStore;
}

namespace ZYR {

class VersionCheck {
public:
    static constexpr std::string_view kKey = "LastVersion";

    enum class Launch { FirstInstall, UpdateFromUnrecordedBuild, Update, SameVersion };

    // Looks at the store (and whether profiles are saved) and records `version`.
    static Launch Run(platform::PreferenceStore& store, bool hasSavedProfiles,
                      const std::string& version);
};

}  // namespace ZYR
