// The timers the player sees in the scene: the shop's daily gift label, counted down by the
// gift's timer display while the shop is open, and the round-clear card's draining bar.
#include <gtest/gtest.h>

#include <functional>

#include "framework/profile/CountdownComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/RoundClearOverlay.h"
#include "support/GameFixture.h"

namespace {

class SceneTimersTest : public testing_support::GameFixture {
protected:
    void Click(const std::string& path) {
        auto* object = Engine().Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<platform::Button>()->Click()) << path;
    }
    std::string GiftLabel() {
        return Engine()
            .Find("Main/Overlay/ShopScreen/Card/FreeGift/Text")
            ->GetComponent<platform::Label>()
            ->Text();
    }
    bool GiftReadyLook() { return Game().Parts().shop._freeCoinsReady->ActiveSelf(); }
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame)
            Run(kFrame);
    }
};

TEST_F(SceneTimersTest, TheShopsGiftLabelCountsDownWhileTheShopIsOpenAndTurnsReady) {
    Launch();
    PressPlay();
    Click("Main/GameView/ShopButton");
    Run(0.5);
    EXPECT_EQ(GiftLabel(), "Shop.FreeCoins\n+200");
    Click("Main/Overlay/ShopScreen/Card/FreeGift");
    EXPECT_EQ(GiftLabel(), "Shop.FreeCoinsIn\n01 day");
    EXPECT_FALSE(GiftReadyLook());

    AdvanceClock(86400 - 2);
    Run(0.5);
    EXPECT_EQ(GiftLabel(), "Shop.FreeCoinsIn\n00:00:02");
    // Run out with the shop open: the label and the look turn to the ready gift by themselves.
    AdvanceClock(3);
    Run(0.5);
    EXPECT_EQ(GiftLabel(), "Shop.FreeCoins\n+200");
    EXPECT_TRUE(GiftReadyLook());

    // Claimed again and closed, the label rests until the shop opens again.
    Click("Main/Overlay/ShopScreen/Card/FreeGift");
    Run(0.5);
    Click("Main/Overlay/FreeCoins/Card/OkButton");
    Click("Main/Overlay/ShopScreen/Card/Close");
    Run(0.5);
    AdvanceClock(3600);
    Run(1.0);
    EXPECT_EQ(GiftLabel(), "Shop.FreeCoinsIn\n01 day");
    Click("Main/GameView/ShopButton");
    Run(0.5);
    EXPECT_EQ(GiftLabel(), "Shop.FreeCoinsIn\n23:00:00");
}

TEST_F(SceneTimersTest, TheRoundClearCardsBarDrainsForAsLongAsTheCardStays) {
    Launch();
    PressPlay();
    auto* countdown = Game().Parts().gameView._puzzleKeyBoardCountDown;
    ASSERT_NE(countdown, nullptr);
    const platform::Image& bar = *Engine()
                                      .Find("Main/GameView/RoundClear/Card/CountdownTrack/Bar")
                                      ->GetComponent<platform::Image>();
    EXPECT_EQ(countdown->FillImg, &bar);
    EXPECT_TRUE(countdown->hasFinished);

    TapAnswer();
    auto& card = *Game().Parts().roundClear._roundClearCanvasImage;
    RunUntil([&card] { return card.alpha >= 1; });
    EXPECT_FALSE(countdown->hasFinished);
    const float early = bar.fillAmount;
    EXPECT_GT(early, 0.8f);
    Run(1.0);
    EXPECT_LT(bar.fillAmount, early);
    EXPECT_GT(bar.fillAmount, 0.0f);
    // Empty as the card starts to fade.
    RunUntil([&card] { return card.alpha < 1; });
    Run(0.1);
    EXPECT_TRUE(countdown->hasFinished);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
}

}  // namespace
