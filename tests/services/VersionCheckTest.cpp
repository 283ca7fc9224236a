/*
 * Runs the version check over stores as different earlier runs would leave them and compares the
 * kind of launch it reports. The recorded version decides when there is one; without it, saved
 * profiles tell an update from a first install. Each case also checks that the current version is
 * written and the player's keys are unchanged.
 */
#include "services/VersionCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/storage/PreferenceStore.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Launch = ZYR::VersionCheck::Launch;

struct Case {
    const char* what;
    std::function<void(platform::PreferenceStore&)> before;  // what an earlier run left
    bool savedProfiles;
    Launch launch;
};

}  // namespace

// Whatever the launch, the player's keys are all still there and the build's version is
// recorded; only the kind of launch differs.
TEST(VersionCheckTest, KeepsThePlayersDataAndRecordsTheVersion) {
    const Case cases[] = {
        {"first launch", [](auto&) {}, false, Launch::FirstInstall},
        {"update from a build that never wrote the key",
         [](auto& s) {
             s.SetInt("_coins", 340);
             s.SetInt("_gameRuns", 12);
         },
         true, Launch::UpdateFromUnrecordedBuild},
        {"store set aside, the profile on disk", [](auto&) {}, true,
         Launch::UpdateFromUnrecordedBuild},
        {"update from a build that wrote it",
         [](auto& s) {
             s.SetString("LastVersion", "0.0.9");
             s.SetInt("_coins", 340);
         },
         true, Launch::Update},
        {"same version",
         [](auto& s) {
             s.SetString("LastVersion", "0.1.0");
             s.SetInt("_coins", 340);
         },
         true, Launch::SameVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and store for each case, so no recorded version carries over to the next
        // one.
        platform::testing::TempFolder folder;
        platform::PreferenceStore store(folder.Path() / "preferences.sqlite");
        c.before(store);
        // The default of -1 tells a missing key from a stored 0, so a check that created _coins
        // with 0 on a first launch would fail here.
        const int coins = store.GetInt("_coins", -1);
        const int runs = store.GetInt("_gameRuns", -1);
        EXPECT_EQ(ZYR::VersionCheck::Run(store, c.savedProfiles, "0.1.0"), c.launch);
        EXPECT_EQ(store.GetString("LastVersion"), "0.1.0");
        EXPECT_EQ(store.GetInt("_coins", -1), coins);
        EXPECT_EQ(store.GetInt("_gameRuns", -1), runs);
    }
}
