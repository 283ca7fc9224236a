/*
 * Boots the services component against a service set that writes down each request, and compares
 * that list with the expected order. Adding the component to a child of a scene's root runs the
 * boot, so the list is already filled when Boot returns. Tests about later moments clear the list
 * first and then drive pause, quit, activation and unloading by hand. The recorder's preference
 * store is a real one, which lets a test see what had been written by the time a service started.
 */
#include "services/BrindlewoodComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ServiceSet.h"
#include "services/VersionCheck.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using ZYR::BrindlewoodComponent;

// Records every call of the boot, and what the store held when a service started.
class RecordingServices : public ZYR::ServiceSet {
public:
    // Asking for the store is what gets logged as the version check, so a second request anywhere
    // in the sequence would add an entry and break the exact comparisons.
    platform::PreferenceStore& Preferences() override {
        calls.push_back("version check");
        return store;
    }
    // Leaves no entry, so the component may ask this without changing the expected lists.
    bool HasSavedProfiles() override { return false; }
    void AwakenNotifications() override { calls.push_back("notifications awaken"); }
    void StartConsent() override { Started("consent"); }
    void StartProfiles() override { Started("profiles"); }
    void StartOptions() override { Started("options"); }
    void StartAnalytics() override { Started("analytics"); }
    void StartAds() override { Started("ads"); }
    void StartGameServices() override { Started("game services"); }
    void StartNotifications() override { Started("notifications"); }
    void ResubscribeNotifications() override { calls.push_back("resubscribe"); }
    void UnsubscribeNotifications() override { calls.push_back("unsubscribe"); }
    void OptionsServicesDisabled() override { calls.push_back("options disabled"); }
    void OptionsPauseChanged(bool paused) override { Flag("options pause", paused); }
    void ProfilesPauseChanged(bool paused) override { Flag("profiles pause", paused); }
    void AnalyticsResumed() override { calls.push_back("analytics resumed"); }
    void OptionsQuit() override { calls.push_back("options quit"); }
    void ProfilesShutdown() override { calls.push_back("profiles shutdown"); }

    // Reads the store at the moment of the start, not after the boot; a version written too late
    // would therefore show up as a wrong entry. It uses the member directly, because going through
    // Preferences would log another version check.
    void Started(const std::string& name) {
        calls.push_back(name);
        versionWhenStarted.push_back(store.GetString("LastVersion"));
    }
    void Flag(const std::string& name, bool value) {
        calls.push_back(name + (value ? " on" : " off"));
    }

    platform::testing::TempFolder folder;
    platform::PreferenceStore store{folder.Path() / "preferences.sqlite"};
    std::vector<std::string> calls;
    std::vector<std::string> versionWhenStarted;
};

class BrindlewoodComponentTest : public ::testing::Test {
protected:
    BrindlewoodComponent& Boot(platform::Scene& scene, const std::string& name = "Services") {
        return scene.Root().CreateChild(name).AddComponent<BrindlewoodComponent>(services, "2.0");
    }

    // Declared before the engine and so destroyed after it: a component still alive when the
    // engine goes can reach its service set.
    RecordingServices services;
    platform::Engine engine;
};

}  // namespace

TEST_F(BrindlewoodComponentTest, StartsTheServicesInTheirOrderAfterTheVersionCheck) {
    Boot(engine.CreateScene("Boot"));
    // Consent precedes analytics and ads because the stored decision governs both.
    const std::vector<std::string> expected = {"notifications awaken",
                                               "version check",
                                               "consent",
                                               "profiles",
                                               "options",
                                               "analytics",
                                               "ads",
                                               "game services",
                                               "notifications",
                                               "resubscribe"};
    EXPECT_EQ(services.calls, expected);
    // Every service starts with this launch's version already recorded.
    for (const std::string& version : services.versionWhenStarted)
        EXPECT_EQ(version, "2.0");
    EXPECT_TRUE(BrindlewoodComponent::Exists());
}

TEST_F(BrindlewoodComponentTest, ForwardsTheAppsMoments) {
    auto& scene = engine.CreateScene("Boot");
    BrindlewoodComponent& boot = Boot(scene);
    services.calls.clear();
    boot.AppPauseChanged(true);
    boot.AppPauseChanged(false);
    boot.AppQuit();
    // Switching the object off and on gives unsubscribe, options disabled and resubscribe, without
    // a second boot.
    scene.Root().Find("Services")->SetActive(false);
    scene.Root().Find("Services")->SetActive(true);
    // Unloading disables the component first, hence another unsubscribe and options disabled ahead
    // of the profiles shutdown. The frame run afterwards gives a deferred removal time to happen
    // before the list is read.
    engine.UnloadScene("Boot");
    engine.Run(1);
    const std::vector<std::string> expected = {
        "options pause on",  "profiles pause on", "options pause off", "profiles pause off",
        "analytics resumed", "options quit",      "unsubscribe",       "options disabled",
        "resubscribe",       "unsubscribe",       "options disabled",  "profiles shutdown"};
    EXPECT_EQ(services.calls, expected);
}

TEST_F(BrindlewoodComponentTest, ADuplicateWarnsAndStillRunsItsSequence) {
    auto& scene = engine.CreateScene("Boot");
    BrindlewoodComponent& first = Boot(scene, "First");
    services.calls.clear();
    // Capturing starts after the first boot, so the single warning must come from the second
    // component.
    platform::LogCapture log;
    Boot(scene, "Second");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                        "[SingletonComponent] Instance already set for type BrindlewoodComponent"),
              1);
    EXPECT_EQ(BrindlewoodComponent::Instance(), &first);
    // Ten entries are one full boot, as listed in the order test: the duplicate goes through the
    // whole sequence although the instance stays the first one.
    EXPECT_EQ(services.calls.size(), 10u);
}
