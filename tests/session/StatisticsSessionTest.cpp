// The statistics as a player makes them: rounds played through the keys, a hint, a win and a
// loss, a revive; what they read in the session, after a restart on the same data folder, and
// when the stored text is broken.
#include <gtest/gtest.h>

#include <functional>

#include "framework/screens/UIController.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/PlayerKeys.h"
#include "scene/StatisticsScreen.h"
#include "session/PlayerStatistics.h"
#include "support/GameFixture.h"

namespace {

using Stats = session::PlayerStatistics;

class StatisticsSessionTest : public testing_support::GameFixture {
protected:
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame)
            Run(kFrame);
    }
    // Solves the round in view and waits for the next one under the round-clear card.
    void Win() {
        TapAnswer();
        RunUntil([this] { return Game().Parts().roundClear._roundClearCanvasImage->alpha >= 1; });
        Run(2.5);
    }
    void Lose() {
        for (int i = 0; i < 6; ++i)
            TapWrong();
        Run(5.0);
    }
    const Stats& Statistics() { return Game().Statistics(); }
    static int64_t Today() { return GameController::StatisticsToday(); }
};

// What the scripted session below leaves: CAT won with one hint and no wrong letter (two letters
// typed), then DOG lost with six wrong letters.
void CheckScriptedSession(const Stats& stats, int64_t today) {
    EXPECT_EQ(stats.Played(), 2);
    EXPECT_EQ(stats.Won(), 1);
    EXPECT_EQ(stats.ByMode(Stats::Mode::Normal).played, 2);
    EXPECT_EQ(stats.ByMode(Stats::Mode::Normal).won, 1);
    EXPECT_EQ(stats.ByMode(Stats::Mode::Custom).played, 0);
    EXPECT_EQ(stats.WinRatePercent(), 50);
    EXPECT_EQ(stats.CurrentStreak(), 0);
    EXPECT_EQ(stats.BestStreak(), 1);
    EXPECT_EQ(stats.PerfectRounds(), 1);
    EXPECT_EQ(stats.HintsUsed(), 1);
    EXPECT_EQ(stats.LettersGuessed(), 8);
    EXPECT_EQ(stats.LettersPerRoundTenths(), 40);
    EXPECT_EQ(stats.SolvedByCategory(), (std::map<std::string, int>{{"Test", 1}}));
    EXPECT_EQ(stats.SolvedByLanguage(), (std::map<std::string, int>{{"EN", 1}}));
    const auto days = stats.LastDays(today);
    EXPECT_EQ(days.back().rounds.played, 2);
    EXPECT_EQ(days.back().rounds.won, 1);
}

TEST_F(StatisticsSessionTest, AScriptedSessionIsCountedAndReadsTheSameAfterARestart) {
    Launch();
    EXPECT_TRUE(Statistics().Empty());
    PressPlay();
    ASSERT_EQ(Round().Puzzle().Puzzle, "CAT");
    SetCoins(500);
    Game().UseHint(false);
    Win();
    ASSERT_EQ(Round().Puzzle().Puzzle, "DOG");
    Lose();
    ASSERT_EQ(GameController::GameState, GameController::GameStates::Defeat);
    const int64_t today = Today();
    CheckScriptedSession(Statistics(), today);

    // A kill right now keeps it: the statistics went to disk with the save that booked the loss.
    Shutdown();
    Launch();
    CheckScriptedSession(Statistics(), today);

    // A day later the day before is still in the chart, and the new day starts at zero.
    AdvanceClock(86400);
    Quit();
    Launch();
    const auto days = Statistics().LastDays(Today());
    ASSERT_EQ(Today(), today + 1);
    EXPECT_EQ(days.back().rounds.played, 0);
    EXPECT_EQ(days[days.size() - 2].rounds.played, 2);
    EXPECT_EQ(Statistics().Played(), 2);
}

TEST_F(StatisticsSessionTest, ARevivedRoundThatIsWonCountsAsOneWonRound) {
    Launch();
    PressPlay();
    Lose();
    EXPECT_EQ(Statistics().Played(), 1);
    EXPECT_EQ(Statistics().Won(), 0);
    adProvider.ready = true;
    Game().ShowReviveButton();
    Game().OnRevive();
    FinishAd();
    ASSERT_EQ(GameController::GameState, GameController::GameStates::Game);
    EXPECT_EQ(Statistics().Played(), 0);
    Run(7.5);
    Win();
    EXPECT_EQ(Statistics().Played(), 1);
    EXPECT_EQ(Statistics().Won(), 1);
    EXPECT_EQ(Statistics().CurrentStreak(), 1);
    // Six wrong letters before the revive: not a perfect round.
    EXPECT_EQ(Statistics().PerfectRounds(), 0);
    Quit();
    Launch();
    EXPECT_EQ(Statistics().Played(), 1);
    EXPECT_EQ(Statistics().Won(), 1);
}

TEST_F(StatisticsSessionTest, BrokenStoredStatisticsCountAsEmptyAreKeptAsideAndProgressStays) {
    const std::string broken = R"({"Modes":{"Normal":{"Played":"many")";
    {
        platform::PreferenceStore store(_data.Path() / "preferences.sqlite");
        store.SetString("_statistics", broken);
        store.SetInt("_coins", 75);
        store.SetInt("_gamesWonNormal", 4);
    }
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "'_statistics' cannot be read"), 1);
    EXPECT_TRUE(Statistics().Empty());
    EXPECT_EQ(Store().GetString("_statistics.broken"), broken);
    EXPECT_EQ(Game().Coins(), 75);
    EXPECT_EQ(Game().GamesWonNormal(), 4);

    // The next round's save writes readable statistics; the broken text stays aside.
    PressPlay();
    Win();
    Quit();
    Launch();
    EXPECT_EQ(Statistics().Played(), 1);
    EXPECT_EQ(Store().GetString("_statistics.broken"), broken);
    EXPECT_EQ(Game().GamesWonNormal(), 5);
}

}  // namespace

namespace {

TEST_F(StatisticsSessionTest, TheMainViewsChartButtonOpensTheCardAndTheBackKeyClosesIt) {
    Launch();
    PressPlay();
    Win();
    Lose();
    auto& keys = *Engine().FindObjectOfType<scene::PlayerKeys>();
    keys.Back();  // the defeat screen, as "Next game" does, then the main view
    Run(2.0);
    ZYR::UIController& ui = *ZYR::UIController::Instance();
    ASSERT_EQ(ui.CurrentScreenId(), "main");

    auto* button = Engine().Find("Main/Menu/MainView/StatisticsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<platform::Button>()->Click());
    Run(1.0);
    EXPECT_EQ(ui.CurrentScreenId(), scene::kStatisticsScreenId);
    const auto& card = *Engine().FindObjectOfType<scene::StatisticsScreen>();
    EXPECT_EQ(card.Labels().played->Text(), "2");
    EXPECT_EQ(card.Labels().winRate->Text(), "50%");
    EXPECT_EQ(card.Labels().modes.front()->Text(), "1 of 2");
    // Today's bars: two rounds played, one won; the day before has none.
    const auto& played = card.PlayedBars();
    const auto& won = card.WonBars();
    ASSERT_EQ(played.size(), 30u);
    EXPECT_TRUE(played.back()->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(won.back()->gameObject().transform().size.y * 2,
                    played.back()->gameObject().transform().size.y);
    EXPECT_FALSE(played[28]->gameObject().ActiveSelf());

    keys.Back();
    Run(1.0);
    EXPECT_EQ(ui.CurrentScreenId(), "main");
}

}  // namespace
