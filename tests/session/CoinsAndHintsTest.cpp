/*
 * Drives the whole game through the fixture and checks the coin balance at its edges: a payment
 * larger than the balance, a payment of nothing, and hints asked for with one coin too few, with
 * exactly the price, and with no letter left to show. The balance changes at once while the
 * displayed count catches up over time, so frames are run before the count is compared.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "support/GameFixture.h"

namespace {

class CoinsAndHintsTest : public testing_support::GameFixture {
protected:
    std::string HintPrice() {
        return Engine().Find("Main/GameView/HintPrice")->GetComponent<platform::Label>()->Text();
    }
    bool NoCashShown() { return platform::Popup::Find(Engine(), "HintNoCash")->IsShown(); }
};

}  // namespace

TEST_F(CoinsAndHintsTest, PaymentsNeverGoBelowZeroAndTheCounterFollows) {
    Launch();
    Run(1.1);
    EXPECT_EQ(Game().DisplayCoins(), 250);  // counted up from 0 at launch
    int spent = 0, earned = 0;
    Game().SpendGold.Add(this, [&] { ++spent; });
    Game().EarnGold.Add(this, [&] { ++earned; });
    SetCoins(100);
    // The balance stops at zero: 100 - 150 gives 0, not -50, and SpendGold still fires once.
    Game().AddCoins(-150, 1.0f);
    EXPECT_EQ(Game().Coins(), 0);
    EXPECT_EQ(spent, 1);
    Run(0.5);
    EXPECT_GT(Game().DisplayCoins(), 0);
    EXPECT_LT(Game().DisplayCoins(), 100);
    Run(0.6);
    EXPECT_EQ(Game().DisplayCoins(), 0);
    Game().AddCoins(0, 0.5f);
    EXPECT_EQ(spent + earned, 1);  // nothing moved, nothing raised
    EXPECT_EQ(HintPrice(), "AD");
}

TEST_F(CoinsAndHintsTest, AHintCostsItsPriceOnlyWhenItRevealsSomething) {
    Launch();
    PressPlay();
    struct Case {
        int coins;
        bool revealed;
        int coinsAfter;
        bool noCash;
    };
    // 99 coins: the popup, nothing charged. 100 coins: a letter for all of them.
    for (const Case c : {Case{99, false, 99, true}, Case{100, true, 0, false}}) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        const std::string before = Round().FoundLetters();
        Game().UseHint(false);
        Run(0.4);
        EXPECT_EQ(Round().FoundLetters() != before, c.revealed);
        EXPECT_EQ(Game().Coins(), c.coinsAfter);
        EXPECT_EQ(NoCashShown(), c.noCash);
        // Hidden so that the 100-coin pass starts without it and its own popup check means
        // something.
        if (c.noCash) platform::Popup::Find(Engine(), "HintNoCash")->Hide();
    }
    EXPECT_EQ(HintPrice(), "AD");
    // With every letter shown a hint is free, even with coins to spare.
    SetCoins(500);
    TapAnswer();
    const int before = Game().Coins();
    Game().UseHint(false);
    EXPECT_EQ(Game().Coins(), before);
}
