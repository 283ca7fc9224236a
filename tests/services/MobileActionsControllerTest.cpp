/*
 * Checks how the game's requests to open a link are built and carried out. In the controller tests
 * a recording opener collects the links, so what the static controller makes of its settings and
 * version can be compared as text. XdgOpen is tested apart from it with a real child process, and
 * the settings loader with files that are missing, malformed or partly wrong. The last test runs
 * the forced rating under a live session, where it has to reach analytics.
 */
#include "services/MobileActionsController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ConsentController.h"
#include "services/ControllerSession.h"
#include "services/DeviceActionEvents.h"
#include "services/DeviceActionSettings.h"
#include "services/UrlOpener.h"
#include "services/XdgOpen.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace {

using ZYR::MobileActionsController;

// Reports success for each link, so the controller sees an opener that works.
class RecordingOpener : public ZYR::UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class MobileActionsControllerTest : public ::testing::Test {
protected:
    // The controller is static and is given the address of this fixture's opener, so the
    // destructor has to reset it before the opener goes.
    MobileActionsControllerTest() {
        ZYR::DeviceActionSettings settings;
        settings.storePageUrl = "https://store.example/hangman";
        settings.supportEmail = "help@example.org";
        settings.crossPromotionUrl = "https://other.example/words";
        MobileActionsController::SetCollaborators(&opener, settings, "1.2.3");
    }
    ~MobileActionsControllerTest() override { MobileActionsController::Reset(); }

    RecordingOpener opener;
    platform::Engine engine;
};

}  // namespace

TEST_F(MobileActionsControllerTest, TheGameEventsOpenTheStorePageTheFeedbackMailAndTheOtherGame) {
    // The component turns game events into controller calls, so it must be in the scene before
    // they are sent. No frame is run here: the events are handled within Send.
    engine.CreateScene("Boot")
        .Root()
        .CreateChild("Services")
        .AddComponent<ZYR::DeviceActionEvents>();
    engine.Events().Send("settings_rate");
    engine.Events().Send("settings_feedback");
    engine.Events().Send("open_cross_promotion");
    // An event the component does not know must open nothing, which is why three links are
    // expected from four events.
    engine.Events().Send("something_else");
    // Stops the test on a wrong count, because the lines below index the first three entries.
    ASSERT_EQ(opener.opened.size(), 3u);
    EXPECT_EQ(opener.opened[0], "https://store.example/hangman");
    // Subject and body are percent-encoded, %20 for a space and %0A for a line break. The version
    // given to the controller appears in the body, and the two breaks at its end leave an empty
    // line before what the player types.
    EXPECT_EQ(opener.opened[1],
              "mailto:help@example.org?subject=Hangman%20feedback"
              "&body=Hangman%201.2.3%20on%20a%20desktop%0A%0A");
    EXPECT_EQ(opener.opened[2], "https://other.example/words");
}

TEST_F(MobileActionsControllerTest, OnlyTheForcedRatingOpensAnything) {
    MobileActionsController::OpenAppRating(false);
    EXPECT_TRUE(opener.opened.empty());
    MobileActionsController::OpenAppRating(true);
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(XdgOpenTest, AMissingProgramIsLoggedOnceAndOpensNothing) {
    ZYR::XdgOpen open("hangman-no-such-opener");
    platform::LogCapture log;
    // Both attempts fail, but the same object warns about the missing program only the first time.
    EXPECT_FALSE(open.Open("https://example.org/"));
    EXPECT_FALSE(open.Open("https://example.org/"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "hangman-no-such-opener is not installed"), 1);
}

TEST(XdgOpenTest, TheLinkReachesTheProgramAsOneArgumentThatNoShellReads) {
    platform::testing::TempFolder folder;
    const auto script = folder.Path() / "opener";
    const auto seen = folder.Path() / "seen";
    // The script writes its first argument and the number of arguments, parted by a bar. The
    // stream is a temporary, so the file is closed at the end of this statement, before the
    // program is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << seen.string()
                          << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The space would split the link into two arguments, and the semicolon would start a touch
    // command, if a shell read it. The expected "|1" and the absent file rule out both.
    const std::string link =
        "https://example.org/a b?x=1;touch " + (folder.Path() / "pwned").string();
    {
        ZYR::XdgOpen open(script.string());
        EXPECT_TRUE(open.Open(link));
    }  // waits for the program
    std::ifstream in(seen);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, link + "|1");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
}

TEST(DeviceActionSettingsTest, EachBadFileOrValueKeepsItsDefault) {
    const ZYR::DeviceActionSettings defaults;
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        std::string store;
        std::string email;
    };
    // Expected values come from a default-made settings object, so the table stays right if the
    // defaults change. In the last row a number and an empty text both count as not set.
    const Case cases[] = {
        {"no file", nullptr, defaults.storePageUrl, defaults.supportEmail},
        {"not JSON", "{storePageUrl", defaults.storePageUrl, defaults.supportEmail},
        {"not an object", "[1,2]", defaults.storePageUrl, defaults.supportEmail},
        {"both set", R"({"storePageUrl":"https://s.example/","supportEmail":"a@b.example"})",
         "https://s.example/", "a@b.example"},
        {"wrong type and empty", R"({"storePageUrl":5,"supportEmail":""})", defaults.storePageUrl,
         defaults.supportEmail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::testing::TempFolder folder;
        const auto file = folder.Path() / ZYR::DeviceActionSettings::kFileName;
        // Without text the file is never created, which is the missing-file case.
        if (c.text) std::ofstream(file) << c.text;
        const auto settings = ZYR::DeviceActionSettings::Load(file);
        EXPECT_EQ(settings.storePageUrl, c.store);
        EXPECT_EQ(settings.supportEmail, c.email);
    }
}

namespace {

TEST(MobileActionsAnalyticsTest, AForcedRatingIsRecordedWhenThePlayerAgreed) {
    platform::testing::TempFolder folder;
    platform::PreferenceStore store(folder.Path() / "preferences.sqlite");
    testing_support::RecordingAnalyticsSink sink;
    ZYR::ControllerSession::Parts parts;
    parts.options = &store;
    parts.analytics.engine = {&sink};
    ZYR::ControllerSession session(std::move(parts));
    // Consent comes first because analytics records nothing until the player has agreed.
    ZYR::ConsentController::SetConsentValues(true);
    MobileActionsController::OpenAppRating(false);
    // Zero after the unforced request, so the one counted below belongs to the forced rating.
    EXPECT_EQ(sink.Count("RateGameSettings="), 0);
    MobileActionsController::OpenAppRating(true);
    EXPECT_EQ(sink.Count("RateGameSettings="), 1);
}

}  // namespace
