// The player's own puzzles in the shipped scene: the editor checks what is typed through the
// keyboard router, plays and shares it; the share comes back as a link popup or a popup that
// says why it cannot be shared; a link that opens the game plays its puzzle with the link popup.
#include <gtest/gtest.h>

#include <string>

#include "framework/screens/UIController.h"
#include "online/FirebaseLinkManager.h"
#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "online/ZYR_AppsFlyerComponent.h"
#include "platform/services/LinkUrl.h"
#include "platform/services/OwnInviteLinks.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TextInput.h"
#include "scene/CustomPuzzleScreen.h"
#include "scene/LinkWiring.h"
#include "scene/PlayerKeys.h"
#include "scene/SharePopup.h"
#include "support/GameFixture.h"

namespace {

using Rules = screens::CustomPuzzleValidator;

// Ends in a slash so that the name of a child can be appended directly.
constexpr const char* kEditor = "Main/Menu/CustomPuzzleScreen/Card/";

class CustomPuzzleScreenTest : public testing_support::GameFixture {
protected:
    // The link that starts the game has to be in the service before Launch, so it comes in through
    // the constructor. The service and the sheet reach the scene through the fixture's links,
    // which are set here, before a test can launch.
    explicit CustomPuzzleScreenTest(std::string launchUrl = "")
        : service({}, std::move(launchUrl)) {
        links = {&service, &sheet};
    }
    // The scene uses the service and the sheet until it is gone.
    ~CustomPuzzleScreenTest() override { Shutdown(); }

    platform::SceneObject& At(const std::string& path) {
        platform::SceneObject* o = Engine().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        return *At(path).GetComponent<T>();
    }
    // Clicks the button component directly, without routing a tap through the screen, and then
    // runs half a second so that the screen or popup it leads to has come up. The result tells
    // whether the button took the click.
    bool Click(const std::string& path) {
        const bool clicked = Get<platform::Button>(path).Click();
        Run(0.5);
        return clicked;
    }
    std::string Shown(const std::string& path) { return Get<platform::Label>(path).Text(); }
    platform::TextInput& PuzzleField() {
        return Get<platform::TextInput>(std::string(kEditor) + "PuzzleField/Input");
    }
    platform::TextInput& ClueField() {
        return Get<platform::TextInput>(std::string(kEditor) + "ClueField/Input");
    }
    // A name that finds no popup reads as not shown, so only a true result proves that the popup
    // exists.
    bool PopupShown(const std::string& name) {
        auto* popup = platform::Popup::Find(Engine(), name);
        return popup && popup->IsShown();
    }
    // Expected texts are looked up by key, so the tests do not depend on the wording of a
    // translation.
    std::string L(const char* key) { return Localization().Get(key); }

    // From the main view into the editor; the puzzle input takes the keyboard.
    void OpenEditor() {
        ASSERT_TRUE(Click("Main/Menu/MainView/LayoutA/WritePuzzleButton"));
        ASSERT_EQ(ZYR::UIController::Instance()->CurrentScreenId(), "custom");
    }
    // Types as the window does: the focused input takes the text through the router.
    void Type(platform::TextInput& input, const std::string& text) {
        input.Focus();
        ASSERT_TRUE(input.IsFocused());
        for (const std::string& c : platform::text::SplitCodePoints(text))
            platform::KeyRouter::Text(Engine(), c);
        Run(0.1);
    }
    // Must start from the main view, because OpenEditor clicks that view's button. The clue is
    // typed last.
    void Write(const std::string& puzzle, const std::string& clue) {
        OpenEditor();
        Type(PuzzleField(), puzzle);
        Type(ClueField(), clue);
    }

    // Both are members of the derived class and so are destroyed before the fixture base, whose
    // links still point at them. That is why the destructor shuts the game down first.
    platform::OwnInviteLinks service;
    platform::NullShareSheet sheet;
};

TEST_F(CustomPuzzleScreenTest, TypingShowsTheRowsTheVerdictsAndFreesTheButtons) {
    Launch();
    OpenEditor();
    EXPECT_TRUE(PuzzleField().IsFocused());
    const std::string e = kEditor;
    EXPECT_FALSE(Get<platform::Button>(e + "PlayButton").interactable);
    // Words are packed into rows of ten, spaces counted: THE QUICK takes 9, and BROWN with its
    // space would make 15, so it opens the second row, where BROWN FOX takes 9 again.
    Type(PuzzleField(), "THE QUICK BROWN FOX");
    EXPECT_EQ(Shown(e + "Preview/Row1"), "THE QUICK");
    EXPECT_EQ(Shown(e + "Preview/Row1Count"), "(9/10)");
    EXPECT_EQ(Shown(e + "Preview/Row2"), "BROWN FOX");
    EXPECT_EQ(Shown(e + "Preview/Row2Count"), "(9/10)");
    // A row without letters shows the validator's placeholder and has no count, not a count of
    // zero.
    EXPECT_EQ(Shown(e + "Preview/Row3"), Rules::kEmptyRow);
    EXPECT_EQ(Shown(e + "Preview/Row3Count"), "");
    EXPECT_EQ(Shown(e + "PuzzleVerdict"), L("MP.PuzzleOk"));
    EXPECT_EQ(Shown(e + "ClueVerdict"), L("MP.ClueMissing"));
    EXPECT_FALSE(At(e + "WrongPuzzle").ActiveSelf());
    // Only the puzzle is good: both buttons still rest.
    EXPECT_FALSE(Get<platform::Button>(e + "PlayButton").interactable);
    EXPECT_FALSE(Get<platform::Button>(e + "ShareButton").interactable);
    // The count covers spaces and punctuation as well as letters: 1 + 1 + 6 + 1 + 6 + 1 = 16 of
    // 60.
    Type(ClueField(), "A lively animal!");
    EXPECT_EQ(Shown(e + "ClueVerdict"), L("MP.ClueOk"));
    EXPECT_EQ(Shown(e + "ClueTitle"), L("MP.Clue") + " (16/60)");
    EXPECT_TRUE(Get<platform::Button>(e + "PlayButton").interactable);
    EXPECT_TRUE(Get<platform::Button>(e + "ShareButton").interactable);
    // The round's keyboard heard none of it.
    EXPECT_FALSE(Keyboard().FindKey("Q")->Touched());
}

TEST_F(CustomPuzzleScreenTest, AnInvalidPuzzleOrClueTurnsRedAndStopsTheButtons) {
    Launch();
    Write("CAT", "Pet");
    const std::string e = kEditor;
    // Taken while both texts are valid, as the reference for the colour changes below.
    const platform::Color white = Get<platform::Image>(e + "PuzzleField").color;
    // A stored text the filter never saw: a word too long for a row.
    PuzzleField().SetText("ABCDEFGHIJKLM");
    Run(0.1);
    EXPECT_EQ(Shown(e + "PuzzleVerdict"), L("MP.PuzzleMissing"));
    EXPECT_NE(Get<platform::Image>(e + "PuzzleField").color, white);
    EXPECT_TRUE(At(e + "WrongPuzzle").ActiveSelf());
    EXPECT_FALSE(Get<platform::Button>(e + "PlayButton").interactable);
    // The puzzle is made valid again first, so the resting share button can only come from the
    // clue. Three spaces count as no clue at all.
    PuzzleField().SetText("CAT");
    ClueField().SetText("   ");
    Run(0.1);
    EXPECT_EQ(Shown(e + "ClueVerdict"), L("MP.ClueMissing"));
    EXPECT_NE(Get<platform::Image>(e + "ClueField").color, white);
    EXPECT_EQ(Get<platform::Image>(e + "PuzzleField").color, white);
    EXPECT_FALSE(Get<platform::Button>(e + "ShareButton").interactable);
}

// What a player types into the puzzle input, and what it holds after.
struct Typed {
    const char* typed;
    const char* held;
};

// Each row of the table below runs as a test of its own with a fresh launch, so no text is left
// over from the row before.
class CustomPuzzleFilterTest : public CustomPuzzleScreenTest,
                               public ::testing::WithParamInterface<Typed> {};

TEST_P(CustomPuzzleFilterTest, ThePuzzleInputTakesOnlyWhatFitsTheGrid) {
    Launch();
    OpenEditor();
    // Goes through the router and not SetText, since SetText puts text in without the filter.
    Type(PuzzleField(), GetParam().typed);
    EXPECT_EQ(PuzzleField().Text(), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomPuzzleFilterTest,
    ::testing::Values(Typed{"ABCDEFGHIJK", "ABCDEFGHIJ"},  // an eleventh letter in a word
                      Typed{"A  B", "A B"},                // a space after a space
                      Typed{"A\u00d1O", "AO"},             // not on the English keyboard
                      Typed{"R2D2", "RD"},                 // nor are digits
                      Typed{"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ X",
                            "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ"}));  // three full rows

TEST_F(CustomPuzzleScreenTest, APasteIsJudgedLetterByLetterAsTypingIs) {
    Launch();
    OpenEditor();
    // Three characters are lost: the second space, the 9, and the K, which would be the eleventh
    // letter of its word. RED FOX takes 7 places, so the ten-letter word does not fit beside it
    // and moves to the second row.
    PuzzleField().Paste("RED  FOX9 ABCDEFGHIJK");
    Run(0.1);
    EXPECT_EQ(PuzzleField().Text(), "RED FOX ABCDEFGHIJ");
    EXPECT_EQ(Shown(std::string(kEditor) + "Preview/Row2"), "ABCDEFGHIJ");
}

TEST_F(CustomPuzzleScreenTest, PlayStartsTheCustomRoundInTheGameView) {
    Launch();
    Write("RED FOX", "Sly animal");
    ASSERT_TRUE(Click(std::string(kEditor) + "PlayButton"));
    Run(1.0);
    EXPECT_EQ(Game().GameType, GameController::GameTypes::Game_Custom);
    EXPECT_EQ(Round().Puzzle().Puzzle, "RED FOX");
    EXPECT_EQ(Round().Puzzle().Clue, "Sly animal");
    auto& ui = *ZYR::UIController::Instance();
    // The screen id is "main" in the main view and in a round alike. Only the game canvas taking
    // input tells that the round is up, so both are checked.
    EXPECT_EQ(ui.CurrentScreenId(), "main");  // the editor gave way
    EXPECT_TRUE(ui.GameCanvas->interactable);
    EXPECT_FALSE(PuzzleField().IsFocused());
    EXPECT_TRUE(Tap("R"));  // the round takes the player's letters
}

TEST_F(CustomPuzzleScreenTest, BackClosesTheSharePopupFirstThenTheEditor) {
    Launch();
    Write("CAT", "Pet");
    ASSERT_TRUE(Click(std::string(kEditor) + "ShareButton"));
    ASSERT_TRUE(PopupShown("SharePuzzle"));
    auto* keys = Engine().FindObjectOfType<scene::PlayerKeys>();
    // One call closes one layer: the popup goes and the editor under it stays current until the
    // second call.
    keys->Back();
    Run(0.5);
    EXPECT_FALSE(PopupShown("SharePuzzle"));
    EXPECT_EQ(ZYR::UIController::Instance()->CurrentScreenId(), "custom");
    keys->Back();
    Run(0.5);
    EXPECT_EQ(ZYR::UIController::Instance()->CurrentScreenId(), "main");
    // The way back leads to the main view and not into a round, so the game canvas must not take
    // input.
    EXPECT_FALSE(ZYR::UIController::Instance()->GameCanvas->interactable);
}

TEST_F(CustomPuzzleScreenTest, SharingMakesTheRecordAndShowsTheLinkPopup) {
    Launch();
    Write("RED FOX", "Sly animal");
    ASSERT_TRUE(Click(std::string(kEditor) + "ShareButton"));
    ASSERT_TRUE(PopupShown("SharePuzzle"));
    auto& name = Get<platform::TextInput>("Main/Overlay/SharePuzzle/Card/NameField/Input");
    EXPECT_TRUE(name.IsFocused());
    // No name is stored yet at this point, so the input starts empty and holds just what is typed.
    Type(name, "Ana");
    ASSERT_TRUE(Click("Main/Overlay/SharePuzzle/Card/SendButton"));
    Run(0.5);
    EXPECT_EQ(Store().GetString("sharenick"), "Ana");
    EXPECT_FALSE(PopupShown("SharePuzzle"));
    ASSERT_TRUE(PopupShown("ShareLink"));
    // Sending alone hands the link to the sheet, once, before any button of the link popup is
    // pressed.
    ASSERT_EQ(sheet.calls.size(), 1u);
    const std::string link = sheet.calls[0].first;
    EXPECT_EQ(sheet.calls[0].second, "Can you solve this puzzle?");
    const std::string popup = "Main/Overlay/ShareResults/ShareLink/Card/";
    EXPECT_EQ(Shown(popup + "Link"), link);
    EXPECT_EQ(Shown(popup + "WebLink").rfind("https://", 0), 0u);
    EXPECT_EQ(Shown(popup + "Copied"), L("Share.Copied"));
    // The link carries exactly the record of the puzzle and the sender.
    const auto parsed = platform::LinkUrl::Parse(link, service.Settings());
    // Undoes the link step by step: the parameters are parsed with the service's own settings, the
    // body is cut out of gameData and decoded, and the result must equal a record written from the
    // same three texts.
    ASSERT_TRUE(parsed.parameters) << parsed.problem;
    const auto body = online::LinkPayload::CutBody(parsed.parameters->at("gameData"));
    ASSERT_TRUE(body);
    EXPECT_EQ(online::LinkPayload::NumericOut(*body),
              online::LinkRecord::Write("RED FOX", "Sly animal", "Ana"));
    ASSERT_TRUE(Click(popup + "MailButton"));
    EXPECT_EQ(sheet.calls.back().what, "mail");
    ASSERT_TRUE(Click(popup + "OkButton"));
    EXPECT_FALSE(PopupShown("ShareLink"));

    // The name is remembered for the next launch.
    Quit();
    // The scene is built anew here, so the name in the input can only come from what was stored.
    Launch();
    Write("CAT", "Pet");
    ASSERT_TRUE(Click(std::string(kEditor) + "ShareButton"));
    EXPECT_EQ(Get<platform::TextInput>("Main/Overlay/SharePuzzle/Card/NameField/Input").Text(),
              "Ana");
}

TEST_F(CustomPuzzleScreenTest, APuzzleALinkCannotCarrySaysSoInAPopup) {
    Launch();
    // Any clue may be typed, but a Cyrillic letter is beyond the link's bytes.
    Write("CAT", "\u041a\u043e\u0448\u043a\u0430");
    ASSERT_TRUE(Click(std::string(kEditor) + "ShareButton"));
    // The editor accepts the clue and the share popup opens; the refusal comes only on sending,
    // and nothing reaches the sheet.
    ASSERT_TRUE(Click("Main/Overlay/SharePuzzle/Card/SendButton"));
    EXPECT_TRUE(PopupShown("ShareFailed"));
    EXPECT_FALSE(PopupShown("ShareLink"));
    EXPECT_EQ(Shown("Main/Overlay/ShareResults/ShareFailed/Card/Reason"), L("Share.CannotCarry"));
    EXPECT_TRUE(sheet.calls.empty());
}

TEST_F(CustomPuzzleScreenTest, ALinkThatCouldNotBeMadeSaysSoInAPopup) {
    Launch();
    // Raises the failure directly, with no share under way. The player gets the localized reason,
    // not the text passed here.
    ZYR_AppsFlyerComponent::LinkFailed.Invoke("the service did not answer");
    Run(0.5);
    EXPECT_TRUE(PopupShown("ShareFailed"));
    EXPECT_EQ(Shown("Main/Overlay/ShareResults/ShareFailed/Card/Reason"), L("Share.LinkFailed"));
}

TEST_F(CustomPuzzleScreenTest, AnOpenedLinkPlaysItsPuzzleWithTheLinkPopup) {
    Launch();
    OpenEditor();  // wherever the player is, the round comes up
    const std::string record = online::LinkRecord::Write("OWL", "Night bird", "Ana");
    // Delivers the link while the game is already running. The record is wrapped as the gameData
    // parameter, the same one that a shared link carries.
    ASSERT_TRUE(service.Open(
        platform::LinkUrl::AppForm({{"gameData", *online::LinkPayload::Wrap(record)}}), "test"));
    Run(1.5);
    EXPECT_EQ(Game().GameType, GameController::GameTypes::Game_Custom);
    EXPECT_EQ(Round().Puzzle().Puzzle, "OWL");
    EXPECT_TRUE(PopupShown("LinkGamePopup"));
    EXPECT_EQ(Shown("Main/Overlay/LinkGamePopup/Card/Name"), L("LinkGame.Custom"));
    auto& ui = *ZYR::UIController::Instance();
    EXPECT_EQ(ui.CurrentScreenId(), "main");
    EXPECT_TRUE(ui.GameCanvas->interactable);
    // The popup is closed before the key is tried, as a player would do it.
    ASSERT_TRUE(Click("Main/Overlay/LinkGamePopup/Card/OkButton"));
    EXPECT_TRUE(Tap("O"));
}

// Here the link is in the service from construction and no test code opens it; the game has to
// pick it up by itself. The record has an empty sender, which must not keep the puzzle from being
// played.
class LinkAtLaunchTest : public CustomPuzzleScreenTest {
protected:
    LinkAtLaunchTest()
        : CustomPuzzleScreenTest(platform::LinkUrl::AppForm(
              {{"gameData",
                *online::LinkPayload::Wrap(online::LinkRecord::Write("OWL", "Night bird", ""))}})) {
    }
};

TEST_F(LinkAtLaunchTest, ALinkThatStartedTheGameIsPlayedAfterStartUp) {
    // No frames are run after this call, so the time given to Launch has to cover start-up and the
    // opening of the round.
    Launch(4.0);
    EXPECT_EQ(Round().Puzzle().Puzzle, "OWL");
    EXPECT_TRUE(PopupShown("LinkGamePopup"));
    EXPECT_TRUE(ZYR::UIController::Instance()->GameCanvas->interactable);
}

// The shipped scene without a link service (a test's, say): the sharer is still connected, the
// link manager's failure reaches the player.
class NoLinkServiceTest : public testing_support::GameFixture {};

TEST_F(NoLinkServiceTest, TheShippedSceneConnectsTheSharerAndRefusesWithAReason) {
    Launch();
    auto* wiring = Engine().FindObjectOfType<scene::LinkWiring>();
    ASSERT_NE(wiring, nullptr);
    EXPECT_TRUE(wiring->Connected());
    // A true result means only that the request was taken, not that a link exists. The failure
    // arrives afterwards, through the popup, so frames have to run before it is looked for.
    EXPECT_TRUE(Game().ShareCustomLinkGame("", "", "CAT", "Pet").shared);
    Run(0.5);
    auto* failed = platform::Popup::Find(Engine(), "ShareFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->IsShown());
}

}  // namespace
