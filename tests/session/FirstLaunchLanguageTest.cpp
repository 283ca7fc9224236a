// A new player's first launch: the language list comes up before anything can be played, every
// way of answering it applies and stores the choice, later launches go straight to the main view,
// and what came with the launch (a shared puzzle, an opened notification, an advertisement) waits
// for the answer instead of hiding the question.
#include <gtest/gtest.h>

#include <string>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "platform/services/LinkUrl.h"
#include "platform/services/OwnInviteLinks.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TapRouter.h"
#include "scene/LanguageListScreen.h"
#include "scene/PlayerKeys.h"
#include "services/AdsController.h"
#include "services/NotificationsController.h"
#include "support/GameFixture.h"

namespace {

using scene::LanguageListScreen;

constexpr const char* kAnswered = "bHasSelectedLanguage";

class FirstLaunchLanguageTest : public testing_support::GameFixture {
protected:
    explicit FirstLaunchLanguageTest(std::string launchUrl = "")
        : service({}, std::move(launchUrl)) {
        answeredLanguageQuestion = false;
        links = {&service, &sheet};
        WriteAsset("Localization/es.json", "{\"Game.Clue\":\"Pista\"}");
    }
    ~FirstLaunchLanguageTest() override { Shutdown(); }

    LanguageListScreen& List() { return *LanguageListScreen::Instance(); }
    ZYR::UIController& Ui() { return *ZYR::UIController::Instance(); }
    bool Asked() { return Ui().GetScreenInfo(LanguageListScreen::kScreenId)->IsActive(); }
    bool TapRow(const std::string& code) {
        platform::SceneObject* row = List().RowOf(code);
        return row && row->GetComponent<platform::Button>()->Click();
    }
    // A finger on the world point of the object at `path`; the button it reached, if any.
    platform::Button* TapAt(const std::string& path) {
        platform::TapRouter taps(Engine());
        const platform::Vec2 at = Engine().Find(path)->transform().Position();
        taps.PointerDown(at);
        return taps.PointerUp(at);
    }
    bool ShopShown() { return Ui().GetScreenInfo("shop")->IsActive(); }
    // The three ways a player leaves the list, as the window hands them over.
    enum class Confirm { Done, Back, Enter };
    void Answer(Confirm how) {
        switch (how) {
            case Confirm::Done:
                ASSERT_TRUE(Engine()
                                .Find("Main/Overlay/LanguageListScreen/Card/Done")
                                ->GetComponent<platform::Button>()
                                ->Click());
                break;
            case Confirm::Back:
                Engine().FindObjectOfType<scene::PlayerKeys>()->Back();
                break;
            case Confirm::Enter:
                EXPECT_TRUE(platform::KeyRouter::KeyPress(Engine(), platform::Key::Enter, 0));
                break;
        }
    }

    platform::OwnInviteLinks service;
    platform::NullShareSheet sheet;
};

TEST_F(FirstLaunchLanguageTest, AFreshFolderShowsTheListOverTheMainViewBeforeAnythingIsPlayed) {
    Launch();
    ASSERT_TRUE(Asked());
    EXPECT_EQ(Ui().CurrentScreenId(), LanguageListScreen::kScreenId);
    EXPECT_EQ(List().CurrentMode(), LanguageListScreen::Mode::Normal);
    // The language the game would play (the system's) is the one marked.
    ASSERT_NE(List().SelectedRow(), nullptr);
    EXPECT_EQ(List().RowData(*List().SelectedRow())->code, "en");
    EXPECT_FALSE(Store().HasKey(kAnswered));
    // The player's finger on PLAY lands on the list's page: no round starts.
    EXPECT_EQ(TapAt("Main/Menu/MainView/LayoutA/PlayButton"), nullptr);
    Run(1.5);
    EXPECT_FALSE(Ui().GameCanvas->interactable);
    EXPECT_TRUE(Asked());
}

TEST_F(FirstLaunchLanguageTest, EveryWayOfAnsweringAppliesTheChoiceAndTheNextLaunchIsNotAsked) {
    struct Case {
        const char* name;
        const char* tapped;  // nullptr: the player only confirms the marked language
        Confirm confirm;
        const char* played;
    } const cases[] = {
        {"a tap, then Done", "es", Confirm::Done, "es"},
        {"a tap, then the back key", "es", Confirm::Back, "es"},
        {"a tap, then Enter", "es", Confirm::Enter, "es"},
        {"Enter alone confirms the marked language", nullptr, Confirm::Enter, "en"},
        {"back alone confirms the marked language", nullptr, Confirm::Back, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WipeData();
        Launch();
        ASSERT_TRUE(Asked());
        if (c.tapped) {
            ASSERT_TRUE(TapRow(c.tapped));
            // A tap applies the language at once and stores the answer; the list stays for the
            // player to see the choice and confirm it.
            EXPECT_EQ(Game().CurrentLanguageCode, c.tapped);
            EXPECT_TRUE(Store().GetBool(kAnswered));
            EXPECT_TRUE(Asked());
        }
        Answer(c.confirm);
        Run(0.6);
        EXPECT_FALSE(Asked());
        EXPECT_EQ(Ui().CurrentScreenId(), "main");
        EXPECT_TRUE(Store().GetBool(kAnswered));
        EXPECT_EQ(Game().CurrentLanguageCode, c.played);
        EXPECT_EQ(Store().GetString("CurrentLanguageCode"), c.played);
        EXPECT_EQ(Localization().Language(), c.played);
        PressPlay();
        EXPECT_EQ(Round().Puzzle().Puzzle, std::string(c.played) == "es" ? "AÑO" : "CAT");
        Quit();
        Launch();
        EXPECT_FALSE(Asked());
        EXPECT_EQ(Ui().CurrentScreenId(), "main");
        EXPECT_EQ(Game().CurrentLanguageCode, c.played);
    }
}

TEST_F(FirstLaunchLanguageTest, TheQuestionStaysUntilAnsweredButNeverStopsAPlayerWhoHasPlayed) {
    // Quit with the question open: it is asked again.
    Launch();
    ASSERT_TRUE(Asked());
    Quit();
    Launch();
    EXPECT_TRUE(Asked());
    // A player who has won rounds without the question (an earlier build) is not stopped now.
    SetGamesWonNormal(3);
    Quit();
    Launch();
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(Store().HasKey(kAnswered));
    EXPECT_EQ(Ui().CurrentScreenId(), "main");
}

TEST_F(FirstLaunchLanguageTest, AStoredCodeTheGameCannotPlayFallsBackToEnglish) {
    struct Case {
        const char* name;
        bool answered;
    } const cases[] = {{"never answered: asked, English marked", false},
                       {"answered: English, no question", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WipeData();
        answeredLanguageQuestion = true;
        Launch(0);
        Store().SetString("CurrentLanguageCode", "xx");
        if (!c.answered) Store().DeleteKey(kAnswered);
        Quit();
        answeredLanguageQuestion = false;
        Launch();
        EXPECT_EQ(Game().CurrentLanguageCode, "en");
        EXPECT_EQ(Asked(), !c.answered);
        if (!c.answered) {
            ASSERT_NE(List().SelectedRow(), nullptr);
            EXPECT_EQ(List().RowData(*List().SelectedRow())->code, "en");
            EXPECT_TRUE(platform::KeyRouter::KeyPress(Engine(), platform::Key::Enter, 0));
            Run(0.6);
            EXPECT_FALSE(Asked());
        }
        EXPECT_EQ(Store().GetString("CurrentLanguageCode"), "en");
        PressPlay();
        EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
    }
}

TEST_F(FirstLaunchLanguageTest, ANotificationOpenedAtLaunchWaitsForTheAnswer) {
    Launch(0);
    // The player opened the game from the gift reminder.
    ZYR::NotificationsController::LocalNotificationOpened.Invoke("dailygift");
    Run(3);
    EXPECT_TRUE(Asked());
    EXPECT_EQ(EventCount("NOT_Shop"), 0);
    EXPECT_FALSE(ShopShown());
    ASSERT_TRUE(TapRow("es"));
    Run(1);
    EXPECT_TRUE(Asked());  // the choice is made, the list still shows it
    EXPECT_FALSE(ShopShown());
    List().Close();
    Run(0.6);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(EventCount("NOT_Shop"), 1);
    EXPECT_TRUE(ShopShown());
}

TEST_F(FirstLaunchLanguageTest, AnAdvertisementOnScreenAtLaunchComesFirstAndTheQuestionAfter) {
    Launch(0);
    adProvider.ready = true;
    ASSERT_TRUE(ZYR::AdsController::ShowRewardedAd("", "test"));
    Run(2);
    EXPECT_TRUE(ZYR::AdsController::IsAdShowing());
    EXPECT_FALSE(Asked());
    SkipAd();
    Run(0.5);
    EXPECT_TRUE(Asked());
}

class LinkAtFirstLaunchTest : public FirstLaunchLanguageTest {
protected:
    LinkAtFirstLaunchTest()
        : FirstLaunchLanguageTest(platform::LinkUrl::AppForm(
              {{"gameData",
                *online::LinkPayload::Wrap(online::LinkRecord::Write("OWL", "Night bird", ""))}})) {
    }
};

TEST_F(LinkAtFirstLaunchTest, ASharedPuzzleThatStartedTheGameIsPlayedOnceTheLanguageIsChosen) {
    Launch(4.0);
    EXPECT_TRUE(Asked());
    EXPECT_NE(Round().Puzzle().Puzzle, "OWL");
    EXPECT_FALSE(Ui().GameCanvas->interactable);
    // Another language: the fresh round of the new language must not take the shared one's place.
    ASSERT_TRUE(TapRow("es"));
    Run(1);
    List().Close();
    Run(1.5);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Round().Puzzle().Puzzle, "OWL");
    EXPECT_TRUE(Ui().GameCanvas->interactable);
}

}  // namespace
