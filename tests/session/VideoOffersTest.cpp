// The buttons that ask for a video, as the player meets them: greyed with a reason while no
// video is ready, alive once one loads; and a video closed early says why nothing was paid.
#include <gtest/gtest.h>

#include <string>

#include "framework/screens/UIController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TapRouter.h"
#include "support/GameFixture.h"

namespace {

// Walks the running game to the places that offer a video and checks, by tapping, whether the
// button responds and whether the no-video reason is on screen. TapReaches and Shown look objects
// up by scene path, and the tests compare their answers as the scripted ad provider's readiness,
// the coins or the chest count change. Launch must come first, because the helpers use the engine
// it builds, and Run moves the virtual clock so that screens settle before a check. A tap that
// reaches a button really clicks it, so later steps start from what that click did.
class VideoOffersTest : public testing_support::GameFixture {
protected:
    // True when a tap on the object's middle clicks the object's own button.
    bool TapReaches(const std::string& path) {
        platform::SceneObject* o = Engine().Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return false;
        platform::TapRouter router(Engine());
        router.PointerDown(o->transform().Position());
        // The button the release clicked is compared with this object's own, so a tap that lands
        // on something else gives false.
        return router.PointerUp(o->transform().Position()) == o->GetComponent<platform::Button>();
    }
    bool Shown(const std::string& path) {
        platform::SceneObject* o = Engine().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->ActiveInHierarchy();
    }
    void ReachChestScreen() {
        PressPlay();
        // The meter must be full before the answer is tapped, because solving the round is what
        // brings up the chest screen.
        SetChestMeter(3);
        SetChestsOpened(1);  // the free chest is used: this one asks for a video
        TapAnswer();
        Run(9.0);
    }
};

enum class Where { Shop, NotEnoughCoins, HintPricedAd, PaidChest };

struct Offer {
    const char* name;
    Where where;
    std::string button;
    std::string reason;
};

const Offer kOffers[] = {
    {"ShopVideo", Where::Shop, "Main/Overlay/ShopScreen/Card/WatchVideo",
     "Main/Overlay/ShopScreen/Card/NoVideo"},
    {"NotEnoughCoinsVideo", Where::NotEnoughCoins, "Main/GameView/HintNoCash/Card/VideoButton",
     "Main/GameView/HintNoCash/Card/NoVideo"},
    {"HintPricedAd", Where::HintPricedAd, "Main/GameView/HintButton", "Main/GameView/NoVideo"},
    {"PaidChest", Where::PaidChest, "Main/GameView/ChestScreen/Sheet/Card/OpenChestButton",
     "Main/GameView/ChestScreen/Sheet/Card/NoVideo"},
};

class VideoOfferButtons : public VideoOffersTest, public ::testing::WithParamInterface<int> {
protected:
    // Needs a launched game and leaves it standing at the offer, with enough time run for the
    // screen to appear.
    void Reach(Where where) {
        switch (where) {
            case Where::Shop:
                ZYR::UIController::Instance()->Show("shop");
                Run(1.0);
                break;
            case Where::NotEnoughCoins:
                PressPlay();
                Game().ShowPopup("HintNoCash");
                Run(0.5);
                break;
            case Where::HintPricedAd:
                PressPlay();
                // With no coins the hint cannot be bought, so its button turns into a video offer.
                SetCoins(0);
                Run(0.2);
                break;
            case Where::PaidChest:
                ReachChestScreen();
                break;
        }
    }
};

TEST_P(VideoOfferButtons, AreGreyedWithAReasonUntilAVideoLoads) {
    const Offer& offer = kOffers[GetParam()];
    Launch();
    Reach(offer.where);
    EXPECT_FALSE(TapReaches(offer.button)) << offer.name;
    EXPECT_TRUE(Shown(offer.reason)) << offer.name;

    // Looks come 0.5 s apart, so a run of 0.6 s holds at least one wherever in the cycle it
    // starts.
    adProvider.ready = true;
    Run(0.6);  // the buttons look for a video twice a second
    EXPECT_FALSE(Shown(offer.reason)) << offer.name;
    EXPECT_TRUE(TapReaches(offer.button)) << offer.name;
}

// Range leaves out its end, so 0 to 3 index the four rows of kOffers; a new row needs a larger end
// or it is not run.
INSTANTIATE_TEST_SUITE_P(Offers, VideoOfferButtons, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(kOffers[info.param].name); });

TEST_F(VideoOffersTest, TheHintWithEnoughCoinsAndTheFreeChestNeedNoVideo) {
    Launch();
    PressPlay();
    SetCoins(500);
    Run(0.2);
    EXPECT_FALSE(Shown("Main/GameView/NoVideo"));
    EXPECT_TRUE(TapReaches("Main/GameView/HintButton"));

    // The opened-chest count stays untouched here, unlike in ReachChestScreen, so the free chest
    // is still to be had.
    SetChestMeter(3);
    TapAnswer();
    Run(9.0);
    EXPECT_FALSE(Shown("Main/GameView/ChestScreen/Sheet/Card/NoVideo"));
    EXPECT_TRUE(TapReaches("Main/GameView/ChestScreen/Sheet/Card/OpenChestButton"));
}

TEST_F(VideoOffersTest, AnOpenedChestGivesNoReasonForAVideo) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    TapAnswer();
    Run(9.0);
    // This tap opens the chest, so the test stops here if it fails: the checks below would mean
    // nothing.
    ASSERT_TRUE(TapReaches("Main/GameView/ChestScreen/Sheet/Card/OpenChestButton"));  // free
    Run(4.0);
    // The chest is open and the free one used: the button has nothing left to offer.
    EXPECT_FALSE(Shown("Main/GameView/ChestScreen/Sheet/Card/NoVideo"));
    EXPECT_FALSE(TapReaches("Main/GameView/ChestScreen/Sheet/Card/OpenChestButton"));
}

TEST_F(VideoOffersTest, AVideoClosedEarlySaysTheRewardNeedsTheWholeVideo) {
    adProvider.ready = true;
    Launch();
    ZYR::UIController::Instance()->Show("shop");
    Run(1.0);
    const int coins = Game().Coins();
    ASSERT_TRUE(TapReaches("Main/Overlay/ShopScreen/Card/WatchVideo"));
    // Closed arrives without Finished before it, which is how the game tells a skipped video from
    // a watched one.
    SkipAd();
    Run(0.5);
    EXPECT_EQ(Game().Coins(), coins);
    EXPECT_TRUE(platform::Popup::Find(Engine(), "AdSkipped")->IsShown());
    ASSERT_TRUE(TapReaches("Main/Overlay/AdSkipped/Card/OkButton"));
    EXPECT_FALSE(platform::Popup::Find(Engine(), "AdSkipped")->IsShown());
}

}  // namespace
