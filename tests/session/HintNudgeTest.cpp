// The hint tab and its bulb nudge only a round the player has started and not yet solved.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/ui/OpacityGroup.h"
#include "support/GameFixture.h"

namespace {

class HintNudgeTest : public testing_support::GameFixture {
protected:
    struct Seen {
        bool tabIn = false;
        float brightestBulb = 0;
    };
    // Runs the game for `seconds` and records whether the tab came in or the bulb lit.
    Seen Watch(double seconds) {
        Seen seen;
        const auto& hint = Game().Parts().hintTab;
        for (double t = 0; t < seconds; t += 0.1) {
            Run(0.1);
            seen.tabIn = seen.tabIn || hint._game_Hint_Transform->localPosition.x < 300;
            seen.brightestBulb = std::max(seen.brightestBulb, hint._game_Hint_LightBulb->alpha);
        }
        return seen;
    }
};

TEST_F(HintNudgeTest, NothingNudgesBeforeTheRoundsFirstGuessThenTheTabComesIn) {
    Launch();
    PressPlay();
    // Long enough for the introduction and several of the tab's rests to pass.
    const Seen before = Watch(60);
    EXPECT_FALSE(before.tabIn);
    EXPECT_EQ(before.brightestBulb, 0);

    TapWrong();
    const Seen after = Watch(1);
    EXPECT_TRUE(after.tabIn);
}

TEST_F(HintNudgeTest, ASolvedWordTucksTheTabAwayAndTheNextRoundWaitsForItsFirstGuess) {
    Launch();
    PressPlay();
    TapWrong();
    ASSERT_TRUE(Watch(1).tabIn);

    TapAnswer();
    Run(0.1);
    const auto& hint = Game().Parts().hintTab;
    EXPECT_GT(hint._game_Hint_Transform->localPosition.x, 300);
    EXPECT_EQ(hint._game_Hint_LightBulb->alpha, 0);
    // Through the victory walk, the round-clear card and the next round's first minute.
    const Seen afterSolve = Watch(60);
    EXPECT_FALSE(afterSolve.tabIn);
    EXPECT_EQ(afterSolve.brightestBulb, 0);
    ASSERT_EQ(GameController::GameState, GameController::GameStates::Game);
    ASSERT_TRUE(Round().FoundLetters().empty());

    TapWrong();
    EXPECT_TRUE(Watch(1).tabIn);
}

TEST_F(HintNudgeTest, TheBulbStillBlinksBetweenGuessesOfARoundInPlay) {
    Launch();
    PressPlay();
    TapWrong();
    EXPECT_GT(Watch(40).brightestBulb, 0.9f);
}

}  // namespace
