/*
 * Exercises one User in memory: counters, timers, levels, notifications, equipment and map
 * progress, and then the JSON record that Save() produces and LoadSave() reads. The fixture's
 * `now` is the clock, so tests move time by assigning to it, starting from kStart. Two rules run
 * through the tests: an absent entry has an answer of its own (-1, kNoTimer or an empty string),
 * and numbers stop at the limits of int instead of wrapping. LoadSave() replaces what a record
 * covers but leaves timer durations alone, since they are never part of a record.
 */
#include "framework/profile/User.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProfileFixture.h"
#include "platform/core/Log.h"

using platform::LogCapture;
using platform::LogLevel;
using ZYR::User;

namespace {

class UserTest : public testing_support::ProfileFixture {
protected:
    using Json = nlohmann::ordered_json;
    // GoogleTest builds a new fixture for each test, so this profile always starts out empty.
    User user{"Guest", 0};
};

// Items and scores follow the same three rules; each row drives one of them.
struct Counter {
    const char* what;
    // Pointers to members let one loop drive the item and the score functions through identical
    // checks. The listener is a pointer to a data member, because the callback is a std::function
    // that can be assigned.
    int (User::*get)(std::string_view) const;
    void (User::*set)(int, std::string_view);
    int (User::*add)(int, std::string_view);
    std::function<void(const std::string&, int, int)> User::*listener;
};

TEST_F(UserTest, ItemsAndScoresReadMinusOneWhenAbsentAndAddingToAnAbsentOneSetsIt) {
    for (const Counter& c : {Counter{"items", &User::GetItemAmount, &User::SetItemAmount,
                                     &User::AddItemAmount, &User::OnItemAdded},
                             Counter{"scores", &User::GetScoreAmount, &User::SetScoreAmount,
                                     &User::AddScoreAmount, &User::OnScoreAdded}}) {
        SCOPED_TRACE(c.what);
        User u("Guest", 0);
        std::vector<std::tuple<std::string, int, int>> told;
        // The dot binds tighter than the pointer-to-member operator, so c.listener is taken first
        // and then applied to u. The calls below need their parentheses because a function call
        // would bind tighter still.
        u.*c.listener = [&](const std::string& type, int added, int amount) {
            told.emplace_back(type, added, amount);
        };
        EXPECT_EQ((u.*c.get)("coins"), -1);
        EXPECT_EQ((u.*c.add)(5, "coins"), 5);  // not 4: absent is not -1 plus 5
        EXPECT_EQ((u.*c.add)(-2, "coins"), 3);
        (u.*c.set)(std::numeric_limits<int>::max(), "coins");
        EXPECT_EQ((u.*c.add)(1, "coins"), std::numeric_limits<int>::max()) << "saturates";
        EXPECT_EQ((u.*c.get)("gems"), -1);
        using Told = std::tuple<std::string, int, int>;
        // The listener hears adds only; the set to the largest int in between is not reported. It
        // gets the amount asked for and the resulting total, so the last entry says 1 was added
        // although the total could not grow.
        EXPECT_EQ(told, (std::vector<Told>{Told{"coins", 5, 5}, Told{"coins", -2, 3},
                                           Told{"coins", 1, std::numeric_limits<int>::max()}}));
    }
    user.SetItemAmount(7, "coins");
    user.RemoveItem("coins");
    // Removing an item makes it absent again, so it reads -1 and not 0.
    EXPECT_EQ(user.GetItemAmount("coins"), -1);
}

TEST_F(UserTest, ATimerRemainsItsDurationMinusTheTimeSinceItsStart) {
    user.SetTimerTotalTime("gift", 100);
    user.SetTimerStartDate("gift");
    EXPECT_TRUE(user.TimerExists("gift"));
    EXPECT_DOUBLE_EQ(user.GetTimerStartDate("gift"), kStart);

    now = kStart + 30.5;
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("gift"), 69.5);
    EXPECT_DOUBLE_EQ(user.GetTimerTimeEllapsed("gift"), 30.5);
    now = kStart + 250;
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("gift"), -150) << "run out is negative, not 0";
    now = kStart - 50;
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("gift"), 150) << "the clock was set back";
    // The second argument replaces the registered duration for this call: the clock stands 50
    // before the start, so 10 - (-50) gives 60.
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("gift", 10), 60);

    user.DeleteTimer("gift");
    EXPECT_FALSE(user.TimerExists("gift"));
    EXPECT_EQ(user.GetTimerTimeRemaining("gift"), User::kNoTimer);
    EXPECT_EQ(user.GetTimerTimeEllapsed("gift"), User::kNoTimer);
    EXPECT_EQ(user.GetTimerTotalTime("gift"), 100) << "the duration outlives the start date";
}

TEST_F(UserTest, ATimerWithoutARegisteredDurationIsMissingUntilItIsRegistered) {
    // The start date lies 10 seconds before the clock, so once a duration of 60 is registered, 50
    // remain.
    user.SetTimerStartDate(kStart - 10, "gift");
    LogCapture log;
    EXPECT_EQ(user.GetTimerTimeRemaining("gift"), User::kNoTimer);
    EXPECT_EQ(user.GetTimerTotalTime("gift"), User::kNoTimer);
    // Both calls above find no duration, yet a single warning is expected for the two together.
    EXPECT_EQ(log.Count(LogLevel::Warning, "NO TIMER FOUND WITH NAME gift"), 1);

    user.SetTimerTotalTime("gift", 60);
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("gift"), 50);
    // A duration passed in the call makes up for a missing registration, but not for a missing
    // start date.
    EXPECT_EQ(user.GetTimerTimeRemaining("other", 60), User::kNoTimer) << "no start date";
}

TEST_F(UserTest, TheLevelCurveMatchesItsSinglePrecisionValues) {
    // Levels count from 1, and the threshold itself belongs to the higher level: 1499 is level 1
    // and 1500 is level 2. Negative experience stays at level 1.
    for (auto [xp, level] :
         {std::pair{0, 1}, {1499, 1}, {1500, 2}, {3823, 2}, {3824, 3}, {-50, 1}}) {
        EXPECT_EQ(User::GetLevelFromXP(xp), level) << xp;
    }
    EXPECT_GT(User::GetLevelFromXP(std::numeric_limits<int>::max()), 30000);
    // GetXPForLevel(n) is the experience at which level n ends and n + 1 begins: n = 1 gives 1500,
    // where GetLevelFromXP turns to 2. Zero and below give 0, and a result too large for an int
    // becomes its maximum.
    for (auto [n, xp] : {std::pair{-1, 0},
                         {0, 0},
                         {1, 1500},
                         {2, 3824},
                         {3, 6611},
                         {4, 9748},
                         {5, 13174},
                         {1'000'000, std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(User::GetXPForLevel(n), xp) << n;
    }
    // The share is measured within the current level: at 2662 it is (2662 - 1500) / (3824 - 1500)
    // = 1162 / 2324 = 0.5, and at 3823 it is 2323 / 2324. It falls back to 0 on a threshold and
    // does not go below 0.
    for (auto [xp, percent] :
         {std::pair{2662, 0.5f}, {1500, 0.0f}, {3823, 0.99957f}, {0, 0.0f}, {-100, 0.0f}}) {
        EXPECT_NEAR(User::GetLevelPercent(xp), percent, 1e-4f) << xp;
    }
    user.SetXP(3000);
    user.AddXP(824);
    EXPECT_EQ(user.Level(), 3);
}

TEST_F(UserTest, NotificationsAndEquippedItemsAnswerEmptyWhenAbsent) {
    user.SetNotificationID("gift", "17");
    user.SetNotificationID("comeback", "17");
    // Two names share the id 17, so the lookup by id is ambiguous; the other name answers only
    // after "gift" is removed.
    EXPECT_EQ(user.GetNotificationFromID("17"), "gift") << "the first in enumeration order";
    EXPECT_EQ(user.GetNotificationID("none"), "");
    user.RemoveNotification("");
    user.RemoveNotification("none");
    user.RemoveNotification("gift");
    EXPECT_FALSE(user.IsNotificationSet("gift"));
    EXPECT_EQ(user.GetNotificationFromID("17"), "comeback");

    user.SetEquippedItem("hat", "head");
    // A slot holds one item, so the cap pushes out the hat, which then no longer counts as
    // equipped.
    user.SetEquippedItem("cap", "head");
    EXPECT_EQ(user.GetEquippedItem("head"), "cap");
    EXPECT_EQ(user.GetEquippedItem("feet"), "");
    EXPECT_TRUE(user.IsItemEquipped("cap"));
    EXPECT_FALSE(user.IsItemEquipped("hat"));
}

TEST_F(UserTest, WithoutMapRecordsOnlyTheFirstMapIsOpen) {
    EXPECT_FALSE(user.IsMapLocked(0));
    EXPECT_TRUE(user.IsMapLocked(1));
    EXPECT_EQ(user.GetLastUnlockedMap(), 0);
    EXPECT_EQ(user.GetStars(0), 0);
    EXPECT_EQ(user.GetTopDifficulty(0), 0);
}

TEST_F(UserTest, PlayingMapsKeepsDatesCountsBestTimeAndDifficulty) {
    user.MapStarted(0);
    now = kStart + 100;
    user.MapStarted(0);
    // The round is timed from the latest start, at +100, not the first one: 42.7 seconds, stored
    // as 42 because the fraction is cut off and not rounded.
    now = kStart + 142.7;
    user.MapComplete(0, true, 2);
    // Map 0 already has its record, so this reference shows the later rounds on it. It is not read
    // again after MapStarted(1) below adds another record.
    const ZYR::MapInfo& map = *user.GetMapFromID(0);
    EXPECT_EQ(map.FirstDatePlayed, kStart);
    EXPECT_EQ(map.LastDatePlayed, kStart + 100);
    EXPECT_EQ(map.TimesStarted, 2);
    EXPECT_EQ(map.TimesCompleted, 1);
    EXPECT_EQ(map.BestTime, 42);
    EXPECT_EQ(user.GetStars(0), 3);
    // The stored difficulty is 2, as checked further down, but the getter answers one more. That
    // keeps 0 free for a map that was never won, whose record stores -1.
    EXPECT_EQ(user.GetTopDifficulty(0), 3);
    EXPECT_FALSE(user.IsMapLocked(1));
    EXPECT_TRUE(user.IsMapLocked(2));
    EXPECT_EQ(user.GetLastUnlockedMap(), 1);

    user.MapStarted(0);
    now += 60;
    user.MapComplete(0, true, 1);
    EXPECT_EQ(map.BestTime, 42) << "a slower round keeps the best time";
    EXPECT_EQ(map.TopDifficulty, 2);
    user.MapStarted(0);
    now += 30;
    user.MapComplete(0, false, 5);
    EXPECT_EQ(map.TimesCompleted, 2) << "a defeat counts nothing";
    // No new start comes before this win, so it is timed from the same start as the defeat, 30
    // seconds ago. The defeat neither set a time nor used up the start.
    user.MapComplete(0, true, 0);
    EXPECT_EQ(map.BestTime, 30);

    user.MapStarted(1);
    // Map 0 gives 2 + 1 = 3 stars, so the defeat at difficulty 5 did not count, and map 1, only
    // started, adds none. The completed total counts maps, not the three wins on map 0.
    EXPECT_EQ(user.GetTotalStars(), 3);
    EXPECT_EQ(user.GetTotalMapsCompleted(), 1);
    LogCapture log;
    user.MapComplete(9, true, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Map Completed NOT FOUND!"), 1);
}

TEST_F(UserTest, TheRecordIsCompactWithItsKeysAndEntriesInOrder) {
    User u("Ann", 7);
    u.AddItemAmount(2, "gems");
    u.AddItemAmount(5, "coins");
    u.SetScoreAmount(12, "best");
    // The fraction .125 is an exact binary value, so the number prints without rounding noise and
    // the text can be compared as a whole.
    u.SetTimerStartDate(63'850'000'000.125, "gift");
    u.SetTimerTotalTime("gift", 3600);
    u.SetNotificationID("gift", "n-1");
    u.SetEquippedItem("cap", "head");
    // Each table is stored as two parallel arrays matched by position, in the order of insertion:
    // gems before coins. The duration set above does not appear, and without played maps there is
    // no "_maps" key.
    EXPECT_EQ(u.Save(),
              R"({"_name":"Ann","_xp":7,"inventoryKeys":["gems","coins"],"inventoryValues":[2,5],)"
              R"("scoresKeys":["best"],"scoresValues":[12],"timersKeys":["gift"],)"
              R"("timersValues":[63850000000.125],"notificationsKeys":["gift"],)"
              R"("notificationsValues":["n-1"],"inventory_equipedKeys":["head"],)"
              R"("inventory_equipedValues":["cap"]})");

    u.MapStarted(3);
    const Json record = Json::parse(u.Save());
    EXPECT_EQ(record["_maps"].dump(), R"([{"MapID":3,"LastDatePlayed":63850000000.25,)"
                                      R"("FirstDatePlayed":63850000000.25,"TimesStarted":1,)"
                                      R"("TimesCompleted":0,"BestScore":0,"BestTime":0,)"
                                      R"("TopDifficulty":-1}])");

    User back("Guest", 0);
    back.LoadSave(record);
    EXPECT_EQ(back.Save(), u.Save());
    EXPECT_EQ(back.GetTimerTotalTime("gift"), User::kNoTimer) << "durations are not saved";
}

TEST_F(UserTest, ARecordWithMissingOrDamagedValuesKeepsThePairsItHas) {
    struct Case {
        const char* record;
        std::vector<std::pair<std::string, int>> items;
        const char* logged;  // nullptr: nothing to say
    };
    // Keys and values pair up by position. Where the key is 5 or the value is "x", the whole pair
    // goes, so two are dropped. A repeated "a" keeps its first place but takes the last value, 3.
    // 1.9 is cut to 1, and the spare value 7 has no key and is ignored without a log line.
    for (const Case& c : {
             Case{R"({"inventoryKeys":["a","b","c"],"inventoryValues":[1,2]})",
                  {{"a", 1}, {"b", 2}},
                  "inventoryValues holds 2 values for 3 keys; kept the 2 complete pairs"},
             Case{R"({"inventoryKeys":["a","b"]})", {}, "holds 0 values for 2 keys"},
             Case{R"({"inventoryKeys":["a",5,"c"],"inventoryValues":[1,2,"x"]})",
                  {{"a", 1}},
                  "dropped 2 inventory entries of the wrong type"},
             Case{R"({"inventoryKeys":["a","b","a"],"inventoryValues":[1,2,3]})",
                  {{"a", 3}, {"b", 2}},
                  "1 repeated inventory names"},
             Case{R"({"inventoryKeys":["a"],"inventoryValues":[1.9,7]})", {{"a", 1}}, nullptr},
             Case{R"({"inventoryKeys":["a"],"inventoryValues":[1e12]})",
                  {{"a", std::numeric_limits<int>::max()}},
                  "1 inventory values beyond what an int holds were read as the largest"},
         }) {
        SCOPED_TRACE(c.record);
        LogCapture log;
        User u("Guest", 0);
        // This item is in none of the records, so it must be gone after the load: LoadSave
        // replaces the inventory and does not merge into it.
        u.SetItemAmount(99, "old");
        u.LoadSave(Json::parse(c.record));
        std::vector<std::pair<std::string, int>> items(u.Inventory().begin(), u.Inventory().end());
        EXPECT_EQ(items, c.items);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(UserTest, MissingKeysReadAsEmptyValues) {
    user.SetName("Old");
    user.SetXP(10);
    user.SetNotificationID("gift", "1");
    user.MapStarted(0);
    user.SetTimerTotalTime("gift", 60);
    // The 7 in the list is not a map object and is dropped, leaving one record.
    user.LoadSave(Json::parse(R"({"_maps":[{"MapID":4},7]})"));
    EXPECT_EQ(user.Name(), "");
    EXPECT_EQ(user.XP(), 0);
    EXPECT_FALSE(user.IsNotificationSet("gift"));
    ASSERT_EQ(user.mapsPlayed.size(), 1u);
    EXPECT_EQ(user.mapsPlayed[0].MapID, 4);
    // This differs from a map that was only started, which holds -1: a stored 0 counts as a win at
    // the lowest difficulty.
    EXPECT_EQ(user.mapsPlayed[0].TopDifficulty, 0) << "a missing key reads as 0";
    EXPECT_EQ(user.GetTimerTotalTime("gift"), 60) << "registered durations are not in a record";

    user.LoadSave(Json::parse("{}"));
    EXPECT_TRUE(user.mapsPlayed.empty());
    EXPECT_EQ(Json::parse(user.Save()).count("_maps"), 0u);
}

// Stored numbers beyond an int are read as the largest (or smallest) with a line in the log,
// and counting on from there stays at the limit instead of wrapping.
TEST_F(UserTest, HugeStoredNumbersReadAsTheLimitAndCountersSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    LogCapture log;
    user.LoadSave(Json::parse(R"({"_xp":1e30,
        "inventoryKeys":["coins","debt","big","edge"],
        "inventoryValues":[18446744073709551615,-1e20,4294967296,2147483647],
        "scoresKeys":["best"],"scoresValues":[9223372036854775807],
        "_maps":[{"MapID":0,"TimesStarted":9e18,"TimesCompleted":3000000000,
                  "TopDifficulty":99999999999}]})"));
    EXPECT_EQ(user.XP(), kMax);
    EXPECT_EQ(user.GetItemAmount("coins"), kMax);
    EXPECT_EQ(user.GetItemAmount("debt"), kMin);
    EXPECT_EQ(user.GetItemAmount("big"), kMax);
    EXPECT_EQ(user.GetScoreAmount("best"), kMax);
    EXPECT_EQ(log.Count(LogLevel::Warning, "the experience 1e+30"), 1);
    // Three, not four: "edge" is exactly the largest int and still fits. 4294967296 is 2 to the
    // power 32, which would turn into 0 if merely cut to 32 bits.
    EXPECT_EQ(log.Count(LogLevel::Warning, "3 inventory values beyond what an int holds"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "1 scores values beyond what an int holds"), 1);

    EXPECT_EQ(user.AddItemAmount(20, "coins"), kMax);
    EXPECT_EQ(user.AddItemAmount(-20, "debt"), kMin);
    EXPECT_EQ(user.AddItemAmount(1, "edge"), kMax);
    EXPECT_EQ(user.AddScoreAmount(5, "best"), kMax);
    user.AddXP(100);
    EXPECT_EQ(user.XP(), kMax);
    user.MapStarted(0);
    user.MapComplete(0, true, 1);
    EXPECT_EQ(user.mapsPlayed[0].TimesStarted, kMax);
    EXPECT_EQ(user.mapsPlayed[0].TimesCompleted, kMax);
    // The stored difficulty is already the largest int, so the one that the getter adds must stop
    // there too; the same goes for the star total.
    EXPECT_EQ(user.GetTopDifficulty(0), kMax);
    EXPECT_EQ(user.GetTotalStars(), kMax);
}

}  // namespace
