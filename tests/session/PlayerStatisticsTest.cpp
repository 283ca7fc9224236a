// The statistics' updates, one script of ended rounds per row: what each counter reads after it,
// and that the stored text reads back the same.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "session/PlayerStatistics.h"

namespace {

using session::PlayerStatistics;
using Mode = PlayerStatistics::Mode;

// Plays scripts of ended rounds into a PlayerStatistics and compares what its getters say with the
// figures of a table row. Play turns the steps into Record and TakeBackLoss calls in script order,
// and Check reads the result twice: once from the live object and once from the copy read back
// from its JSON text. Separate tests give the reader text of the wrong shape or with impossible
// counts, and check the rounding of the rates. Days are plain whole numbers counted from kToday.
constexpr int64_t kToday = 739'000;

// A script step: a round ended (or, with takeBack, a revive of the last loss).
struct Step {
    // The defaults make a won normal round, so a helper sets only what differs. Five letters a
    // round makes the totals easy to follow: five recorded rounds read 25.
    bool won = true;
    Mode mode = Mode::Normal;
    int wrong = 0;
    int hints = 0;
    int letters = 5;
    int64_t day = kToday;
    const char* category = "Animals";
    // When set, Play ignores the other fields, but the day still counts: the last step's day ends
    // the 30-day window.
    bool takeBack = false;
};

// The rows fill these by position and all are ints, so a changed order here would compile and
// compare the wrong figures.
struct Expect {
    int played, won, current, best, perfect, hints, letters;
    int normalPlayed, customPlayed;
    int todayPlayed, todayWon;
    int daysWithRounds;  // among the 30 days up to the last step's day
    // Wins only; a loss in Animals adds nothing.
    int animalsSolved;
};

// The name becomes the test's suffix, so googletest needs it unique and made of letters, digits or
// underscores.
struct Case {
    const char* name;
    std::vector<Step> steps;
    Expect expect;
};

// A lost round still adds its five letters to the total.
Step Lost(int64_t day = kToday) {
    Step s;
    s.won = false;
    s.wrong = 6;
    s.day = day;
    return s;
}

// One wrong letter by default keeps a plain win out of the perfect count; Won(0) gives a perfect
// round.
Step Won(int wrong = 1, int64_t day = kToday) {
    Step s;
    s.wrong = wrong;
    s.day = day;
    return s;
}

PlayerStatistics Play(const std::vector<Step>& steps) {
    PlayerStatistics stats;
    for (const Step& s : steps) {
        if (s.takeBack) {
            // Undoes the loss's effect on the streak too: two wins, a loss, a take-back and a win
            // read three played and a streak of 3. After a win, or a second time, it changes
            // nothing.
            stats.TakeBackLoss();
            continue;
        }
        PlayerStatistics::Round round;
        round.mode = s.mode;
        round.won = s.won;
        round.wrongLetters = s.wrong;
        round.hints = s.hints;
        round.lettersGuessed = s.letters;
        round.category = s.category;
        round.language = "EN";
        round.day = s.day;
        stats.Record(round);
    }
    return stats;
}

void Check(const PlayerStatistics& stats, const Expect& e, int64_t today) {
    EXPECT_EQ(stats.Played(), e.played);
    EXPECT_EQ(stats.Won(), e.won);
    EXPECT_EQ(stats.CurrentStreak(), e.current);
    EXPECT_EQ(stats.BestStreak(), e.best);
    EXPECT_EQ(stats.PerfectRounds(), e.perfect);
    EXPECT_EQ(stats.HintsUsed(), e.hints);
    EXPECT_EQ(stats.LettersGuessed(), e.letters);
    EXPECT_EQ(stats.ByMode(Mode::Normal).played, e.normalPlayed);
    EXPECT_EQ(stats.ByMode(Mode::Custom).played, e.customPlayed);
    const auto days = stats.LastDays(today);
    // The size is asserted before front and back are used, as both are undefined on an empty
    // vector.
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back().day, today);
    // Today is one of the 30 days, so the first lies 29 back.
    EXPECT_EQ(days.front().day, today - 29);
    EXPECT_EQ(days.back().rounds.played, e.todayPlayed);
    EXPECT_EQ(days.back().rounds.won, e.todayWon);
    // The window also holds days without rounds, so those with a round have to be counted.
    int withRounds = 0;
    for (const auto& d : days)
        withRounds += d.rounds.played > 0;
    EXPECT_EQ(withRounds, e.daysWithRounds);
    // Counts the stored days, not the window, so an old day that is merely hidden from LastDays
    // still fails here.
    EXPECT_EQ(stats.DaysKept(), static_cast<size_t>(e.daysWithRounds)) << "a day past 30 is kept";
    const auto animals = stats.SolvedByCategory().find("Animals");
    // A category without a win has no entry, which counts as 0.
    EXPECT_EQ(animals == stats.SolvedByCategory().end() ? 0 : animals->second, e.animalsSolved);
}

class PlayerStatisticsTest : public testing::TestWithParam<Case> {};

TEST_P(PlayerStatisticsTest, CountsAndReadsBackTheSame) {
    const Case& c = GetParam();
    // An empty script has no last step to take the day from, so kToday stands in.
    const int64_t today = c.steps.empty() ? kToday : c.steps.back().day;
    const PlayerStatistics stats = Play(c.steps);
    Check(stats, c.expect, today);
    std::string error;
    const auto stored = PlayerStatistics::FromJson(stats.ToJson(), &error);
    ASSERT_TRUE(stored) << error;
    Check(*stored, c.expect, today);
    // Comparing the texts also covers what Check does not read, such as the wins by language.
    EXPECT_EQ(stored->ToJson(), stats.ToJson());
}

// A perfect win with no category: followed by a plain win it leaves Animals at 1, not 2.
Step Custom() {
    Step s = Won(0);
    s.mode = Mode::Custom;
    s.category = "";
    return s;
}
// Two wrong letters keep the round from being perfect, so these rows test the hint sum alone.
Step Hinted(int hints) {
    Step s = Won(2);
    s.hints = hints;
    return s;
}
Step TakeBack() {
    Step s;
    s.takeBack = true;
    return s;
}

// clang-format off
const Case kCases[] = {
    // name                 steps                                   played won cur best perf hints letters normal custom today won days animals
    {"Nothing",             {},                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Won",                 {Won()},                                 {1, 1, 1, 1, 0, 0, 5, 1, 0, 1, 1, 1, 1}},
    {"Lost",                {Lost()},                                {1, 0, 0, 0, 0, 0, 5, 1, 0, 1, 0, 1, 0}},
    {"Perfect",             {Won(0), Won(2)},                        {2, 2, 2, 2, 1, 0, 10, 2, 0, 2, 2, 1, 2}},
    {"HintsAdd",            {Hinted(2), Hinted(1)},                  {2, 2, 2, 2, 0, 3, 10, 2, 0, 2, 2, 1, 2}},
    {"CustomHasNoCategory", {Custom(), Won()},                       {2, 2, 2, 2, 1, 0, 10, 1, 1, 2, 2, 1, 1}},
    {"LossBreaksStreak",    {Won(), Won(), Won(), Lost(), Won()},    {5, 4, 1, 3, 0, 0, 25, 5, 0, 5, 4, 1, 4}},
    {"ReviveTakesLossBack", {Won(), Won(), Lost(), TakeBack(), Won()}, {3, 3, 3, 3, 0, 0, 15, 3, 0, 3, 3, 1, 3}},
    {"TakeBackOnlyOnce",    {Lost(), TakeBack(), TakeBack()},        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"NoTakeBackAfterWin",  {Lost(), Won(), TakeBack()},             {2, 1, 1, 1, 0, 0, 10, 2, 0, 2, 1, 1, 1}},
    {"DayRollOver",         {Won(1, kToday - 1), Lost(kToday)},      {2, 1, 0, 1, 0, 0, 10, 2, 0, 1, 0, 2, 1}},
    // The day 29 days back is the oldest kept; 30 back is dropped with its figures, the totals stay.
    {"OldestDayKept",       {Won(1, kToday - 29), Won(1, kToday)},   {2, 2, 2, 2, 0, 0, 10, 2, 0, 1, 1, 2, 2}},
    {"ThirtyDaysDropped",   {Won(1, kToday - 30), Lost(kToday)},     {2, 1, 0, 1, 0, 0, 10, 2, 0, 1, 0, 1, 1}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rounds, PlayerStatisticsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PlayerStatisticsRead, ABrokenTextIsNotReadAndSaysWhy) {
    // Only the first is not JSON at all. The others are well formed but have the wrong shape: an
    // array at the top, a word or a boolean for a count, an object for the day list, a day without
    // its number, and arrays nested 100 deep.
    const std::vector<std::string> broken = {"not json",
                                             "[1,2]",
                                             R"({"Modes":{"Normal":{"Played":"ten"}}})",
                                             R"({"Days":{"Day":1}})",
                                             R"({"Days":[{"Played":3}]})",
                                             R"({"Categories":{"A":true}})",
                                             std::string(100, '[') + std::string(100, ']')};
    for (const std::string& text : broken) {
        // Fresh for each text, so a message from the one before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(PlayerStatistics::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Impossible figures are corrected, not refused: 9 wins in 2 rounds become 2, -4 hints become 0,
// and a best streak of 1 rises to the current 3.
TEST(PlayerStatisticsRead, NegativeCountsReadAsZeroAndWinsNeverPassRounds) {
    std::string error;
    const auto stats = PlayerStatistics::FromJson(
        R"({"Modes":{"Normal":{"Played":2,"Won":9}},"Hints":-4,"BestStreak":1,"CurrentStreak":3})",
        &error);
    ASSERT_TRUE(stats) << error;
    EXPECT_EQ(stats->ByMode(Mode::Normal).won, 2);
    EXPECT_EQ(stats->HintsUsed(), 0);
    EXPECT_EQ(stats->BestStreak(), 3);
}

TEST(PlayerStatisticsRates, WinRateAndLettersPerRoundRound) {
    PlayerStatistics stats = Play({Won(), Won(), Lost()});
    // 2 of 3 is 66.7 percent, rounded up to 67; 15 letters over 3 rounds is 5.0, or 50 tenths.
    EXPECT_EQ(stats.WinRatePercent(), 67);
    EXPECT_EQ(stats.LettersPerRoundTenths(), 50);
    // With no rounds there is nothing to divide by, and both rates read 0.
    stats = Play({});
    EXPECT_EQ(stats.WinRatePercent(), 0);
    EXPECT_EQ(stats.LettersPerRoundTenths(), 0);
}

}  // namespace

namespace {

TEST(PlayerStatisticsRead, NamesWithQuotesAndAccentsReadBack) {
    PlayerStatistics stats;
    PlayerStatistics::Round round;
    round.won = true;
    // The quotes and the backslash must be escaped in the text; written raw, the last backslash
    // would swallow the closing quote.
    round.category = "Caf\u00E9 \"au\" lait\\";
    round.language = "TR";
    round.day = kToday;
    stats.Record(round);
    std::string error;
    const auto stored = PlayerStatistics::FromJson(stats.ToJson(), &error);
    ASSERT_TRUE(stored) << error << "\n" << stats.ToJson();
    EXPECT_EQ(stored->SolvedByCategory(), stats.SolvedByCategory());
    EXPECT_EQ(stored->SolvedByLanguage(), stats.SolvedByLanguage());
}

}  // namespace
