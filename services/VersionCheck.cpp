#include "services/VersionCheck.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace ZYR {

VersionCheck::Launch VersionCheck::Run(platform::PreferenceStore& store, bool hasSavedProfiles,
                                       const std::string& version) {
    const std::string last = store.GetString(kKey, "");
    Launch launch = Launch::SameVersion;
    if (last.empty()) {
        // Earlier builds never wrote the key at start-up: a store that has anything in it, or a
        // saved profile, is a player's progress, and an update must not take it away.
        if (store.IsEmpty() && !hasSavedProfiles) {
            launch = Launch::FirstInstall;
            platform::Log::Info("First launch on this data folder (version " + version + ").");
        } else {
            launch = Launch::UpdateFromUnrecordedBuild;
            platform::Log::Info("Updated to version " + version +
                                " from a build that did not record its version; the player's "
                                "data is kept.");
        }
    } else if (last != version) {
        launch = Launch::Update;
        platform::Log::Info("Updated from version " + last + " to " + version + ".");
    }
    if (last != version) store.SetString(kKey, version);
    return launch;
}

}  // namespace ZYR
