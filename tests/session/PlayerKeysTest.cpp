// The player's keys in the whole game: typed letters reach only a round the player can see, and
// back walks the screens. Also the looks that must follow the screens: tints, the theme, the
// menu's fade.
#include <gtest/gtest.h>

#include "framework/screens/UIController.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PaperFilter.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "scene/MainSceneFlow.h"
#include "scene/PlayerKeys.h"
#include "support/GameFixture.h"

namespace {

class PlayerKeysTest : public testing_support::GameFixture {
protected:
    scene::PlayerKeys& Keys() { return *Engine().FindObjectOfType<scene::PlayerKeys>(); }
    ZYR::UIController& Ui() { return *ZYR::UIController::Instance(); }
    std::string Top() { return Ui().CurrentScreenId(); }
    bool GameViewOnTop() { return Ui().GameCanvas->interactable; }
    bool PopupShown(const char* name) { return platform::Popup::Find(Engine(), name)->IsShown(); }
    void Back() {
        Keys().Back();
        Run(0.5);  // past the back key's latch
    }
    // A letter of the puzzle no key has typed yet.
    std::string UntypedAnswerLetter() {
        for (const auto& c : platform::text::SplitCodePoints(Round().Puzzle().Puzzle)) {
            if (c != " " && !Keyboard().FindKey(c)->Touched()) return c;
        }
        return "";
    }
    platform::Color Mood() {
        return Engine().FindObjectOfType<platform::PaperFilter>()->backgroundColor;
    }
    // Wins the round the game view shows and waits through the end of it.
    void WinRound(double wait) {
        TapAnswer();
        Run(wait);
    }
    // Loses the round the game view shows, with no revive offered, and waits for the screen.
    void LoseRound() {
        for (int i = 0; i < 6; ++i)
            TapWrong();
        Run(4);
    }
};

}  // namespace

TEST_F(PlayerKeysTest, LettersBehindTheRoundClearCardAreDroppedAndTheFadeOutIsQueued) {
    Launch();
    PressPlay();
    TapAnswer();
    auto& card = *Engine().Find("Main/GameView/RoundClear")->GetComponent<platform::OpacityGroup>();
    for (int frame = 0; frame < 600 && !card.blocksRaycasts; ++frame)
        Run(kFrame);
    ASSERT_TRUE(card.blocksRaycasts);  // the card is up over the next round
    Run(0.3);
    Keys().Type("qxz");
    Run(0.1);
    EXPECT_EQ(Round().WrongTaps(), 0);
    EXPECT_EQ(Game().Tries(), 0);
    // The card starts to fade: the round shows but does not take letters yet.
    for (int frame = 0; frame < 600 && card.blocksRaycasts; ++frame)
        Run(kFrame);
    ASSERT_GT(card.alpha, 0);
    const std::string letter = UntypedAnswerLetter();
    Keys().Type(letter);
    EXPECT_FALSE(Keyboard().FindKey(letter)->Touched());
    Run(1.0);
    EXPECT_TRUE(Keyboard().FindKey(letter)->Touched()) << "a letter of the wait was dropped";
    EXPECT_EQ(Round().WrongTaps(), 0);
}

TEST_F(PlayerKeysTest, LettersReachTheRoundOnlyWhenNothingCoversIt) {
    Launch();
    // On the main view nothing plays.
    Keys().Type("c");
    Run(0.2);
    PressPlay();
    EXPECT_FALSE(Keyboard().FindKey("C")->Touched());
    struct Case {
        const char* what;
        std::function<void()> cover, uncover;
    };
    const std::vector<Case> cases = {
        {"shop", [&] { Ui().Show("shop"); }, [&] { Ui().Hide("shop"); }},
        {"not enough coins", [&] { Game().ShowPopup("HintNoCash"); },
         [&] { Game().HidePopup("HintNoCash"); }},
        {"coins popup", [&] { Game().ShowPopup("FreeCoins"); },
         [&] { Game().HidePopup("FreeCoins"); }},
    };
    for (const Case& c : cases) {
        c.cover();
        Run(0.5);
        Keys().Type("x");
        Run(0.5);
        EXPECT_FALSE(Keyboard().FindKey("X")->Touched()) << c.what;
        EXPECT_EQ(Keys().QueuedLetters(), 0u) << c.what;
        c.uncover();
        Run(0.5);
        EXPECT_FALSE(Keyboard().FindKey("X")->Touched()) << c.what << ": kept for later";
    }
    Keys().Type("x");
    EXPECT_TRUE(Keyboard().FindKey("X")->Touched());
}

// Screen on top x back -> what is on top after.
TEST_F(PlayerKeysTest, BackClosesTheTopThingFirstThenWalksBackTheScreens) {
    Launch();
    // The main view asks whether to quit; back again is a Cancel.
    Back();
    EXPECT_EQ(Top(), "quit");
    Back();
    EXPECT_EQ(Top(), "main");
    EXPECT_FALSE(Engine().QuitRequested());
    // The shop over the main view closes.
    Ui().Show("shop");
    Back();
    EXPECT_EQ(Top(), "main");
    EXPECT_FALSE(GameViewOnTop());

    PressPlay();
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string topAfter;
        bool gameViewAfter;
    };
    const std::vector<Case> cases = {
        {"shop over a round", [&] { Ui().Show("shop"); }, "main", true},
        {"not enough coins", [&] { Game().ShowPopup("HintNoCash"); }, "main", true},
        {"coins popup over the shop",
         [&] {
             Ui().Show("shop");
             Game().ShowPopup("FreeCoins");
         },
         "shop", true},
    };
    for (const Case& c : cases) {
        c.open();
        Run(0.5);
        Back();
        EXPECT_EQ(Top(), c.topAfter) << c.what;
        EXPECT_EQ(GameViewOnTop(), c.gameViewAfter) << c.what;
        EXPECT_FALSE(PopupShown("HintNoCash") || PopupShown("FreeCoins")) << c.what;
    }
    Back();  // the shop left from the last case
    EXPECT_EQ(Top(), "main");
    // The round itself leaves for the main view, in the main view's colours.
    Back();
    EXPECT_FALSE(GameViewOnTop());
    EXPECT_EQ(Top(), "main");
}

TEST_F(PlayerKeysTest, BackFromTheChestScreenMovesOnAndShowsTheMainViewUntinted) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    WinRound(8);
    ASSERT_EQ(Top(), "chest");
    EXPECT_FALSE(Mood() == Game().Parts().presentation._cameraFilter_Color_Default);
    // The game view's "<" is the back key on this screen too.
    ASSERT_TRUE(
        Engine().Find("Main/GameView/BackButton")->GetComponent<platform::Button>()->Click());
    Run(0.1);
    EXPECT_EQ(Top(), "main");
    EXPECT_FALSE(GameViewOnTop());
    EXPECT_TRUE(Mood() == Game().Parts().presentation._cameraFilter_Color_Default);
    Run(4);
    EXPECT_TRUE(Mood() == Game().Parts().presentation._cameraFilter_Color_Default);
    // The next round waits behind PLAY.
    PressPlay();
    Run(1);
    EXPECT_EQ(Top(), "main");
    EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
}

TEST_F(PlayerKeysTest, BackFromTheDefeatScreenStartsTheNextGameAndShowsTheMainViewUntinted) {
    Launch();
    PressPlay();
    LoseRound();
    ASSERT_EQ(Top(), "defeat");
    EXPECT_FALSE(Mood() == Game().Parts().presentation._cameraFilter_Color_Default);
    Back();
    EXPECT_EQ(Top(), "main");
    EXPECT_FALSE(GameViewOnTop());
    EXPECT_TRUE(Mood() == Game().Parts().presentation._cameraFilter_Color_Default);
    Run(3);
    EXPECT_EQ(Round().WrongTaps(), 0);  // a new game waits behind PLAY
}

TEST_F(PlayerKeysTest, TheAdCardTakesNoTintAndTheDefeatKeepsItsOwnAfterASkip) {
    Launch();
    PressPlay();
    adProvider.ready = true;
    LoseRound();
    ASSERT_EQ(Top(), "defeat");
    const platform::Color defeat = Mood();
    Game().OnRevive();
    EXPECT_TRUE(Mood() == Game().Parts().presentation._cameraFilter_Color_Default);
    SkipAd();
    EXPECT_TRUE(Mood() == defeat);
}

TEST_F(PlayerKeysTest, ARefusedAdRequestLeavesNoOfferBehindToBePaid) {
    Launch();
    PressPlay();
    adProvider.ready = true;
    Engine().Events().Send("HintAd_Start");  // a hint for a video: it is showing now
    adProvider.ready = true;                 // another video loads meanwhile
    const int coins = Game().Coins();
    Game().OnAdCoins();  // refused: one is already on
    FinishAd();
    Run(2);
    EXPECT_EQ(Game().Coins(), coins) << "the refused coins offer was paid by the hint's video";
}

TEST_F(PlayerKeysTest, TheStoredThemeIsAppliedAtStartUp) {
    Launch();
    Store().SetInt("_UITheme", 2);
    Shutdown();
    Launch(0.1);
    EXPECT_EQ(EventCount("Theme_C"), 1);
    EXPECT_EQ(Engine().FindObjectOfType<platform::Camera>()->clearColor,
              scene::MainSceneFlow::ThemeFor(2).paper);
}

TEST_F(PlayerKeysTest, TheMenuFadesInOnceOnALaterLaunch) {
    Launch();
    Quit();
    Launch(0);
    platform::OpacityGroup& menu = *Ui().MainCanvas;
    float last = menu.alpha;
    for (int frame = 0; frame < 40; ++frame) {
        Run(kFrame);
        EXPECT_GE(menu.alpha, last) << "the menu faded in again on frame " << frame;
        last = menu.alpha;
    }
    EXPECT_EQ(menu.alpha, 1);
}

TEST_F(PlayerKeysTest, NoThanksOnTheReviveShowsTheAnswerThenOffersTheNextGame) {
    Launch();
    PressPlay();
    adProvider.ready = true;
    LoseRound();
    ASSERT_EQ(Top(), "defeat");
    auto* revive = Engine().Find("Main/GameView/DefeatScreen/Sheet/Card/Continue");
    ASSERT_TRUE(revive->ActiveSelf());
    ASSERT_TRUE(Engine()
                    .Find("Main/GameView/DefeatScreen/Sheet/Card/Continue/NoThanks")
                    ->GetComponent<platform::Button>()
                    ->Click());
    Run(2);
    EXPECT_EQ(Top(), "defeat");
    EXPECT_FALSE(revive->ActiveSelf());
    EXPECT_TRUE(Engine().Find("Main/GameView/DefeatScreen/Sheet/Card/NextGame")->ActiveSelf());
    EXPECT_TRUE(Engine().Find("Main/GameView/DefeatScreen/Sheet/Card/DefeatGrid")->ActiveSelf());
}
