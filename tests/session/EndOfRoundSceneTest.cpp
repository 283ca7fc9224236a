// The end of a round as the player sees and touches it in the main scene: the chest screen, the
// defeat screen, the shop and the popups come up on the game's events, cover the keyboard while
// they are up, and their buttons lead on. Taps go through the hit test, as a finger's would.
#include <gtest/gtest.h>

#include <string>

#include "framework/screens/UIScreen.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TapRouter.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/LetterDisplayComponent.h"
#include "scene/FigurePose.h"
#include "session/StickManAnimatorController.h"
#include "session/StickmanController.h"
#include "support/GameFixture.h"

namespace {

constexpr const char* kChestCard = "Main/GameView/ChestScreen/Sheet/Card/";
constexpr const char* kDefeatCard = "Main/GameView/DefeatScreen/Sheet/Card/";

class EndOfRoundSceneTest : public testing_support::GameFixture {
protected:
    platform::SceneObject& Object(const std::string& path) {
        platform::SceneObject* o = Engine().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A tap at the middle of the object: the button it lands on is clicked, if any.
    platform::Button* TapOn(platform::SceneObject& o) {
        platform::TapRouter router(Engine());
        router.PointerDown(o.transform().Position());
        return router.PointerUp(o.transform().Position());
    }
    // True when a tap on the object's middle clicks the object's own button.
    bool TapReaches(const std::string& path) {
        platform::SceneObject& o = Object(path);
        auto* button = o.GetComponent<platform::Button>();
        return button && TapOn(o) == button;
    }
    bool KeyTakesTaps(const std::string& letter) {
        auto* key = Keyboard().FindKey(letter);
        return key && TapOn(key->gameObject()) == key->_button;
    }
    bool ScreenUp(const std::string& name) {
        return Object("Main/" + name).GetComponent<ZYR::UIScreen>()->ActiveScreen;
    }
    void RunUntilEvent(const std::string& name) {
        for (int frame = 0; frame < 900 && EventCount(name) == 0; ++frame)
            Run(kFrame);
        ASSERT_GT(EventCount(name), 0) << name;
    }
    float Alpha(platform::SceneObject* o) { return platform::EffectiveAlpha(*o); }
    void Lose() {
        for (int i = 0; i < 6; ++i)
            TapWrong();
    }
};

TEST_F(EndOfRoundSceneTest, AWinThatFillsTheChestBringsTheChestScreenAndNextLeadsOn) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    TapAnswer();
    RunUntilEvent("victory");
    Run(5.0);  // the chest rises and the screen pays

    EXPECT_TRUE(ScreenUp("GameView/ChestScreen"));
    EXPECT_FALSE(KeyTakesTaps("Q"));
    // The gallows has gone into the ground and the chest stands above it.
    platform::SceneObject* gallows =
        Game().Parts().gameView._dummyController->gameObject().Parent();
    EXPECT_EQ(Alpha(gallows), 0.0f);
    EXPECT_GT(Game().Parts().chest._victoryChest_pivot->transform().Position().y,
              Object("Main/GameView/Stage/Ground").transform().Position().y - 30);
    EXPECT_EQ(Alpha(Engine().Find("Main/GameView/HintButton")), 0.0f);

    // The first chest is free: the open button is ready, and the chest pays out.
    ASSERT_TRUE(TapReaches(std::string(kChestCard) + "OpenChestButton"));
    EXPECT_EQ(Game().ChestsOpened(), 1);
    Run(0.5);
    EXPECT_TRUE(Game().Parts().chest._victoryChest_Open->ActiveInHierarchy());

    ASSERT_TRUE(TapReaches(std::string(kChestCard) + "NextButton"));
    EXPECT_FALSE(ScreenUp("GameView/ChestScreen"));
    RunUntilEvent("victorycleared");
    Run(1.5);
    EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
    EXPECT_EQ(Alpha(gallows), 1.0f);
    // The new round's letters are in view and its keys take taps again.
    EXPECT_EQ(Alpha(&Game().Parts().gameView._puzzleGrid->gameObject()), 1.0f);
    EXPECT_TRUE(KeyTakesTaps("D"));
    EXPECT_EQ(Alpha(Engine().Find("Main/GameView/HintButton")), 1.0f);
}

TEST_F(EndOfRoundSceneTest, ALostRoundBringsTheDefeatScreenWhoseWaysOutStartANewRound) {
    struct Case {
        const char* name;
        bool adReady;
        const char* button;
        bool answerShown;
    };
    for (const Case c : {Case{"no video to offer", false, "NextGame/NextGameButton", true},
                         Case{"a revive declined", true, "NextGame/NextGameButton", false}}) {
        SCOPED_TRACE(c.name);
        WipeData();
        Launch();
        PressPlay();
        adProvider.ready = c.adReady;
        Lose();
        EXPECT_FALSE(KeyTakesTaps("Q"));
        RunUntilEvent("defeat");
        Run(4.0);  // the grave rises
        EXPECT_TRUE(ScreenUp("GameView/DefeatScreen"));
        EXPECT_EQ(Game().Parts().defeat._defeatContinueContainer->ActiveInHierarchy(), c.adReady);
        EXPECT_EQ(Game().Parts().defeat._defeatNextGameContainer->ActiveInHierarchy(), !c.adReady);
        EXPECT_EQ(Game().Parts().defeat._puzzleGrid_defeat->gameObject().ActiveInHierarchy(),
                  c.answerShown);
        // Without a way back the stick man lies by the grave.
        auto* pose =
            Game().Parts().defeat._defeatAnimaedGuy->gameObject().GetComponent<scene::FigurePose>();
        ASSERT_NE(pose, nullptr);
        EXPECT_TRUE(pose->gameObject().ActiveInHierarchy());
        EXPECT_EQ(pose->Current() == scene::FigurePose::Pose::Dead, !c.adReady);

        // Declining the revive shows the answer first; the next game is then a tap away.
        if (c.adReady) {
            ASSERT_TRUE(TapReaches(std::string(kDefeatCard) + "Continue/NoThanks"));
            Run(0.5);
            EXPECT_TRUE(Game().Parts().defeat._puzzleGrid_defeat->gameObject().ActiveInHierarchy());
        }
        ASSERT_TRUE(TapReaches(std::string(kDefeatCard) + c.button));
        EXPECT_FALSE(ScreenUp("GameView/DefeatScreen"));
        EXPECT_EQ(EventCount("revivenewgame"), 1);
        RunUntilEvent("victorycleared");
        Run(1.5);
        EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
        EXPECT_EQ(Alpha(&Game().Parts().gameView._puzzleGrid->gameObject()), 1.0f);
        EXPECT_TRUE(KeyTakesTaps("D"));
        Quit();
    }
}

TEST_F(EndOfRoundSceneTest, AWatchedReviveClosesTheDefeatScreenAndTheRoundGoesOn) {
    Launch();
    PressPlay();
    adProvider.ready = true;
    Tap("C");
    Lose();
    RunUntilEvent("defeat");
    Run(1.0);
    ASSERT_TRUE(TapReaches(std::string(kDefeatCard) + "Continue/ReviveButton"));
    AdvanceClock(20);
    FinishAd();
    EXPECT_FALSE(ScreenUp("GameView/DefeatScreen"));
    EXPECT_TRUE(KeyTakesTaps("A"));
    EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
}

TEST_F(EndOfRoundSceneTest, TheShopComesUpOverEitherViewAndItsGiftPaysWithAPopup) {
    Launch();
    // A notification opened at start-up asks for the shop while the main view shows.
    Engine().Events().Send("NOT_Shop");
    Run(0.5);
    ASSERT_TRUE(ScreenUp("Overlay/ShopScreen"));
    platform::SceneObject& card = Object("Main/Overlay/ShopScreen/Card");
    EXPECT_EQ(card.transform().Position().y, Object("Main/Camera").transform().Position().y);
    ASSERT_TRUE(TapReaches("Main/Overlay/ShopScreen/Card/Close"));
    EXPECT_FALSE(ScreenUp("Overlay/ShopScreen"));

    PressPlay();
    ASSERT_TRUE(TapReaches("Main/GameView/ShopButton"));
    Run(0.5);
    ASSERT_TRUE(ScreenUp("Overlay/ShopScreen"));
    EXPECT_EQ(card.transform().Position().y, Object("Main/Camera").transform().Position().y);
    EXPECT_FALSE(KeyTakesTaps("C"));

    const int coins = Game().Coins();
    ASSERT_TRUE(TapReaches("Main/Overlay/ShopScreen/Card/FreeGift"));
    EXPECT_EQ(Game().Coins(), coins + 200);
    EXPECT_FALSE(Game().Parts().shop._freeCoinsReady->ActiveSelf());
    EXPECT_TRUE(Game().Parts().shop._freeCoinsNotReady->ActiveSelf());
    Run(0.5);
    // The coins popup lies over the shop and says what arrived; its button closes it.
    EXPECT_TRUE(platform::Popup::Find(Engine(), "FreeCoins")->IsShown());
    const std::string said =
        Object("Main/Overlay/FreeCoins/Card/Text").GetComponent<platform::Label>()->Text();
    EXPECT_NE(said.find("200"), std::string::npos) << said;
    ASSERT_TRUE(TapReaches("Main/Overlay/FreeCoins/Card/OkButton"));
    EXPECT_FALSE(platform::Popup::Find(Engine(), "FreeCoins")->IsShown());
    // The shop's balance counts up to the new coins.
    Run(1.5);
    EXPECT_EQ(Object("Main/Overlay/ShopScreen/Card/Balance/Count")
                  .GetComponent<platform::Label>()
                  ->Text(),
              std::to_string(coins + 200));
}

TEST_F(EndOfRoundSceneTest, TheNotEnoughCoinsPopupCoversTheKeysAndOffersAVideo) {
    adProvider.ready = true;  // the video offers take taps only while a video is ready
    Launch();
    PressPlay();
    SetCoins(0);
    ASSERT_TRUE(TapReaches("Main/GameView/HintButton"));
    Run(0.5);
    ASSERT_TRUE(platform::Popup::Find(Engine(), "HintNoCash")->IsShown());
    EXPECT_FALSE(KeyTakesTaps("C"));
    ASSERT_TRUE(TapReaches("Main/GameView/HintNoCash/Card/VideoButton"));
    EXPECT_FALSE(platform::Popup::Find(Engine(), "HintNoCash")->IsShown());
    EXPECT_EQ(EventCount("HintAd_Start"), 1);
}

}  // namespace
