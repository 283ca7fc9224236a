/*
 * Drives the static UserController over a real save file: a test launches, changes profiles, then
 * looks at the file, the log or the state after another launch. Launch() reads whatever file is at
 * FilePath(), so calling it again plays the part of a restart, and tests that need a fresh install
 * per case remove the file first. Player() is profile 0, the one the index-based calls reach with
 * 0. Damaged input is moved aside with its bytes intact, while records that can still be read stay
 * in play.
 */
#include "framework/profile/UserController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ProfileFixture.h"
#include "framework/screens/FirstRun.h"
#include "platform/core/Log.h"

using platform::LogCapture;
using platform::LogLevel;
using ZYR::User;
using ZYR::UserController;

namespace {

using Json = nlohmann::ordered_json;

class UserControllerTest : public testing_support::ProfileFixture {};

TEST_F(UserControllerTest, AFreshInstallHasOneGuestProfileAndNoFileYet) {
    Launch();
    ASSERT_EQ(UserController::UserCount(), 1);
    EXPECT_EQ(Player().Name(), "Guest");
    EXPECT_EQ(Player().XP(), 0);
    EXPECT_TRUE(Player().Inventory().Empty());
    EXPECT_TRUE(Player().timers.Empty());
    EXPECT_EQ(UserController::GetUser(1), nullptr);
    EXPECT_EQ(UserController::GetUser(-1), nullptr);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_TRUE(ZYR::FirstRun::IsFirstRun());
    // An index without a profile reads as 0, whereas a profile that exists but never had the item
    // reads as -1 (see the purchase test), so the two cases can be told apart.
    EXPECT_EQ(UserController::GetItemAmount(3, "coins"), 0) << "no such profile";
}

TEST_F(UserControllerTest, TheFileHoldsEachProfileRecordAsAJsonString) {
    Launch();
    Player().SetName("Ann");
    UserController::CreateUser().SetXP(4);
    ASSERT_TRUE(UserController::Save());
    // Save() returns text, so a record is encoded twice: once as JSON and again as a string inside
    // the outer array. The JSON library turns a brace list into an object only when its elements
    // are pairs starting with a string, so the outer list becomes an object and the two records
    // stay an array.
    const Json expected = {{"userdata", {Player().Save(), UserController::GetUser(1)->Save()}}};
    EXPECT_EQ(FileText(), expected.dump());
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(FileText().rfind(R"({"userdata":["{\"_name\":\"Ann\",\"_xp\":0,)", 0), 0u);
}

TEST_F(UserControllerTest, EverythingSavedComesBackAfterARestartButDurationsDoNot) {
    const std::string names[] = {
        "Guest", R"(Zoë "the \ quick" O'Neil)", "Жанна 李小龍 ☃ 🎉", "tab\tnew\nline", "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The file of the previous pass is still there, so each name after the first is set on a
        // loaded profile, and items from earlier passes pile up in the record.
        Launch();
        Player().SetName(name);
        Player().SetXP(1234);
        Player().SetItemAmount(300, name.empty() ? "coins" : name);
        Player().SetNotificationID("gift", name);
        Player().SetEquippedItem(name, "head");
        Player().SetTimerTotalTime("gift", 60);
        Player().SetTimerStartDate("gift");  // saves
        // The timer start above has already written the file. This later change is only in memory,
        // so the comparison after the restart fails unless OnShutdown writes the newest state.
        Player().MapStarted(2);
        const std::string before = Player().Save();
        UserController::OnShutdown();

        Launch();
        EXPECT_EQ(Player().Save(), before);
        EXPECT_EQ(Player().Name(), name);
        EXPECT_EQ(Player().GetTimerStartDate("gift"), kStart);
        EXPECT_EQ(Player().GetTimerTimeRemaining("gift"), User::kNoTimer)
            << "owners register their durations again after each start";
        EXPECT_TRUE(SetAsideFiles().empty());
    }
}

TEST_F(UserControllerTest, OnlyTheNamedMomentsSave) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool saves;
    };
    const Case cases[] = {
        {"timer start", [this] { Player().SetTimerStartDate("gift"); }, true},
        {"timer start at a date", [this] { Player().SetTimerStartDate(5.5, "gift"); }, true},
        {"items added", [] { UserController::AddItemAmount(5, 0, "coins"); }, true},
        {"a purchase", [] { UserController::TryPurchase(0, 0, "coins"); }, true},
        {"pause", [] { UserController::OnPauseChanged(true); }, true},
        {"shutdown", [] { UserController::OnShutdown(); }, true},
        {"resume", [] { UserController::OnPauseChanged(false); }, false},
        {"items set", [] { UserController::SetItemAmount(5, 0, "coins"); }, false},
        {"score added", [] { UserController::AddScoreAmount(5, 0, "best"); }, false},
        {"experience", [] { UserController::AddXP(5, 0); }, false},
        {"name", [this] { Player().SetName("Bo"); }, false},
        {"notification", [this] { Player().SetNotificationID("n", "1"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the file gone and a launch that writes none on a fresh install, the file's
        // existence after the action tells whether that action saved.
        std::filesystem::remove(FilePath());
        Launch();
        // SetItemAmount is itself one of the calls that do not save, so this preparation cannot
        // create the file the check looks for.
        UserController::SetItemAmount(0, 0, "coins");  // so that a purchase of 0 goes through
        c.act();
        EXPECT_EQ(std::filesystem::exists(FilePath()), c.saves);
    }
}

TEST_F(UserControllerTest, APurchaseSpendsOnlyWhatIsThere) {
    struct Case {
        int held;  // -1: never had any
        int cost;
        bool bought;
        int left;
    };
    // Holding 10 and paying 4 leaves 6, and paying all 10 leaves 0, which is not the same as
    // absent. An item never held reads as -1, so even a cost of 0 is refused and the item stays
    // absent. A cost of -5 is refused too; otherwise it would raise the amount to 15.
    for (const Case c : {Case{10, 10, true, 0}, Case{10, 4, true, 6}, Case{10, 11, false, 10},
                         Case{-1, 0, false, -1}, Case{10, -5, false, 10}}) {
        SCOPED_TRACE(testing::Message() << c.held << " " << c.cost);
        std::filesystem::remove(FilePath());
        Launch();
        if (c.held >= 0) Player().SetItemAmount(c.held, "coins");
        EXPECT_EQ(UserController::TryPurchase(c.cost, 0, "coins"), c.bought);
        EXPECT_EQ(UserController::GetItemAmount(0, "coins"), c.left);
        EXPECT_EQ(std::filesystem::exists(FilePath()), c.bought) << "a purchase saves";
    }
    EXPECT_FALSE(UserController::TryPurchase(0, 5, "coins")) << "no such profile";
}

TEST_F(UserControllerTest, AnUnreadableFileIsSetAsideBeforeAFreshGuestTakesItsPlace) {
    // The cases go from text that does not parse, through valid JSON of the wrong shape, to a
    // sound outer file whose single record cannot be read.
    const std::string cases[] = {
        "",
        "not json at all",
        R"({"userdata":["{\"_name\":\"Ann\",\"_xp\":12,\"inventoryKe)",  // cut short
        R"(["userdata"])",
        R"({"users":[]})",
        R"({"userdata":5})",
        R"({"userdata":["not a record"]})",
        R"({"userdata":["[1,2]"]})",
        "{\"userdata\":[\"{\\\"_name\\\":\\\"\xff\xfe\\\"}\"]}",  // not UTF-8
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Files set aside in one pass would still be there in the next and break the count of
        // exactly one below.
        for (const auto& old : SetAsideFiles())
            std::filesystem::remove(old);
        WriteFile(text);
        // The capture has to exist before Launch(), because the load happens there and its error
        // line would otherwise be missed.
        LogCapture log;
        Launch();
        EXPECT_EQ(Player().Name(), "Guest");
        EXPECT_EQ(UserController::UserCount(), 1);

        const auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), text) << "kept as it was";
        EXPECT_EQ(log.Count(LogLevel::Error, "/save_users_data.json"), 1);
        EXPECT_TRUE(log.Contains("moved it aside to " + aside[0].string()));
        // After damage the launch itself writes the guest to disk, unlike a fresh install, which
        // leaves no file until something saves.
        EXPECT_EQ(Json::parse(FileText())["userdata"][0], Player().Save()) << "a whole new file";
    }
}

// Files over the limits for outside JSON: each is damage, set aside with one line that names
// the file and the limit, and the game starts (before, a deep record overflowed the stack at
// every launch and the file was never set aside).
TEST_F(UserControllerTest, AFileOverTheJsonLimitsIsSetAsideWithOneLine) {
    // The brackets balance, so the text is well-formed JSON and its depth is the only thing that
    // can be refused.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string bo = R"({"_name":"Bo","_xp":3})";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
        const char* keptName;
    } const cases[] = {
        {"a record nested deep", Json{{"userdata", {bo, deep}}}.dump(), "nested deeper", "Bo"},
        {"a record object nested deep", "{\"userdata\":[" + deep + "]}", "nested deeper", "Guest"},
        {"a value nested deep in a record",
         Json{{"userdata", {R"({"_name":"Ann","_xp":)" + deep + "}"}}}.dump(), "nested deeper",
         "Guest"},
        {"a file too large",
         R"({"userdata":[")" + std::string(platform::DataFolder::kMaxReadBytes, ' ') + "\"]}",
         "larger than", "Guest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& old : SetAsideFiles())
            std::filesystem::remove(old);
        WriteFile(c.text);
        LogCapture log;
        Launch();
        // Only the first case has a second, sound record: Bo survives there, while the others fall
        // back to a new guest.
        EXPECT_EQ(Player().Name(), c.keptName);
        const auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(aside[0]), c.text.size()) << "kept as it was";
        ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
        // The total, the path and the reason each count 1, so the path and the limit must stand in
        // the same line.
        EXPECT_EQ(log.Count(LogLevel::Error, FilePath().string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1);
    }
}

TEST_F(UserControllerTest, ADamagedProfileIsSetAsideAndTheReadableOnesAreKept) {
    // The first record breaks off after its key and cannot be parsed. Bo is the second entry but
    // moves up to profile 0, and the rewritten file holds him at index 0.
    WriteFile(Json{{"userdata", {"{\"_name\":", R"({"_name":"Bo","_xp":3})"}}}.dump());
    Launch();
    ASSERT_EQ(UserController::UserCount(), 1);
    EXPECT_EQ(Player().Name(), "Bo");
    EXPECT_EQ(SetAsideFiles().size(), 1u);
    EXPECT_EQ(Json::parse(FileText())["userdata"][0], Player().Save());

    // Nothing in these is lost, so there is nothing to set aside.
    for (const char* text : {R"({"userdata":[]})", R"({"userdata":[null]})"}) {
        SCOPED_TRACE(text);
        WriteFile(text);
        Launch();
        EXPECT_EQ(Player().Name(), "Guest");
        // The one file is left over from the damaged profile above; a second would mean that an
        // empty list or a null entry had been taken for damage.
        EXPECT_EQ(SetAsideFiles().size(), 1u);
    }
    // The null entry takes up no profile index, so Cy becomes profile 0.
    WriteFile(R"({"userdata":[null,{"_name":"Cy"}]})");
    Launch();
    EXPECT_EQ(Player().Name(), "Cy") << "a record object, as a hand edit leaves it";
}

TEST_F(UserControllerTest, AFailedWriteSaysSoAndTheNextSaveTriesAgain) {
    Launch();
    Player().SetItemAmount(40, "coins");
    std::filesystem::create_directory(FilePath());  // nothing can be renamed over a folder
    {
        LogCapture log;
        EXPECT_FALSE(UserController::Save());
        // A folder in the way is not a full disk: the warning gives the real reason.
        EXPECT_EQ(log.Count(LogLevel::Warning, "Device out of space"), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, FilePath().string() + " (Is a directory)"), 1);
    }
    // A failed write leaves the profile in memory untouched, which is what lets the next save,
    // once the folder is gone, still write the 40 coins.
    EXPECT_EQ(Player().GetItemAmount("coins"), 40);
    std::filesystem::remove(FilePath());
    EXPECT_TRUE(UserController::Save());
    Launch();
    EXPECT_EQ(Player().GetItemAmount("coins"), 40);
}

TEST_F(UserControllerTest, ClearingTheSavesKeepsTheProfilesForTheNextSave) {
    Launch();
    UserController::AddItemAmount(25, 0, "coins");
    EXPECT_TRUE(UserController::ClearSaves());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    // The second call finds no file to delete and reports that with false.
    EXPECT_FALSE(UserController::ClearSaves());
    EXPECT_EQ(Player().GetItemAmount("coins"), 25);
    // Only the file was cleared, so the pause writes the profile from memory and the next launch
    // finds the 25 coins again.
    UserController::OnPauseChanged(true);
    Launch();
    EXPECT_EQ(Player().GetItemAmount("coins"), 25);
}

TEST_F(UserControllerTest, WithoutADataFolderTheProfileLivesInMemoryAndSavingSaysSo) {
    LogCapture log;
    // Launch() is not called here, yet profile 0 must already exist and count items; only saving
    // fails.
    ASSERT_NE(UserController::GetUser(0), nullptr);
    EXPECT_EQ(UserController::AddItemAmount(3, 0, "coins"), 3);
    EXPECT_FALSE(UserController::Save());
    EXPECT_TRUE(log.Contains("no data folder"));
}

TEST_F(UserControllerTest, TheFirstRunTestAsksTheProfileForItsLastUnlockedMap) {
    Launch();
    Player().MapStarted(0);
    Player().MapComplete(0, true, 0);
    // A win on map 0 opens map 1 and a win on map 1 opens map 2, even at difficulty 0, hence the 2
    // below.
    Player().MapStarted(1);
    Player().MapComplete(1, true, 0);
    EXPECT_EQ(ZYR::FirstRun::LastLevelUnlocked(), 2);
    EXPECT_FALSE(ZYR::FirstRun::IsFirstRun());
    UserController::Reset();
    EXPECT_EQ(ZYR::FirstRun::LastLevelUnlocked(), 0);
}

}  // namespace
