// The leaderboard screen in the whole game, against a scripted network: opened from the main
// view's button through the real hit test and closed by the back key; the connection check with
// its retry; the send-then-fetch sequence whether the send is answered or not; the board's rows
// with the player's own marked and scrolled to; and the nickname popup's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "online/DatabaseManager.h"
#include "online/Leaderboard_ScrollerController.h"
#include "platform/core/Log.h"
#include "platform/net/ScriptedHttpClient.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TapRouter.h"
#include "platform/ui/TextInput.h"
#include "scene/PlayerKeys.h"
#include "support/GameFixture.h"

namespace {

using platform::net::HttpMethod;

constexpr const char* kScreen = "Main/Overlay/LeaderboardScreen";
// The scripted sign-in returns this as localId, BoardJson keys the player's record with it, and
// the send and read routes contain it. All of them must agree, or no row counts as the player's
// own.
constexpr const char* kOwnId = "me-123";

// Ranking is 0 in every record on purpose: the tests still expect rank 13 on row 12, so the shown
// rank has to come from the row's position and not from this field.
std::string Record(const std::string& id, const std::string& name, int score,
                   const std::string& platformName = "Linux") {
    nlohmann::ordered_json r = {{"userID", id},
                                {"userName", name},
                                {"userCountry", "English"},
                                {"userPlatform", platformName},
                                {"score", score},
                                {"date", "24/12/2026, 10:00:00"},
                                {"Ranking", 0}};
    return r.dump();
}

// A board of `count` others scoring 1000, 990, ... with the player's record at `ownAt` (none
// when negative), keyed by id.
std::string BoardJson(int count, int ownAt = -1) {
    std::string body = "{";
    for (int i = 0; i < count; ++i) {
        if (i) body += ",";
        // The default ownAt of -1 never equals an index, so that board has no own record. With
        // BoardJson(20, 12), entry 12 gets the key me-123, the name Me and the score 1000 - 10 *
        // 12 = 880.
        const bool own = i == ownAt;
        const std::string id = own ? kOwnId : "u" + std::to_string(i);
        body += "\"" + id +
                "\":" + Record(id, own ? "Me" : "Player " + std::to_string(i), 1000 - 10 * i);
    }
    return body + "}";
}

// Each test calls LaunchOnline first, since it creates the client, then queues the answers, opens
// the screen and lets time pass with Frames. Time spent in Run alone delivers no network answers;
// they wait for the next Frames.
class LeaderboardScreenTest : public testing_support::GameFixture {
protected:
    // Shuts the game down while the client still exists. The client is a member of this class, so
    // it is destroyed after this body but before the base fixture, and DatabaseManager was given a
    // bare pointer to it.
    ~LeaderboardScreenTest() override { Shutdown(); }

    // Launches with the scripted network in place of the real one; the sign-in is answered.
    void LaunchOnline(const std::string& nickname = "Me") {
        Launch();
        // A fresh network for every launch: nothing queued or asked before carries over.
        client = std::make_unique<platform::net::ScriptedHttpClient>();
        // An empty nickname writes nothing, which leaves the key as it is on a player's first
        // visit; the tests without a nickname depend on that.
        if (!nickname.empty()) Store().SetString("nickName", nickname);
        client->Answer(HttpMethod::Post, "signupNewUser", 200,
                       R"({"kind":"identitytoolkit#SignupNewUserResponse","idToken":"tok",)"
                       R"("refreshToken":"ref","expiresIn":"3600","localId":")" +
                           std::string(kOwnId) + "\"}");
        // Handed over last, with the nickname stored and the sign-in answer queued, and no frame
        // run since the client was made. The fixture keeps the ownership.
        DatabaseManager::SetHttpClient(client.get());
    }
    // Frames with the network's answers delivered between them, as the app's loop does.
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            // Polled before the frame, so an answer that arrives is already delivered when that
            // frame's update runs.
            client->Poll();
            Run(kFrame);
        }
    }
    // Answers two reads: the whole board, and the player's own record, which is null for none on
    // the server. With repeat false the answers are not kept, so a test can queue different ones
    // for a later showing.
    void AnswerBoard(const std::string& body, bool repeat = true) {
        client->Answer(HttpMethod::Get, "LB_TopScores.json", 200, body, repeat);
        client->Answer(HttpMethod::Get, std::string("LB_TopScores/") + kOwnId + ".json", 200,
                       "null", repeat);
    }
    // Optional: a test that leaves this out gets a send that goes out but is never answered.
    void AnswerSend() {
        client->Answer(HttpMethod::Put, std::string("LB_TopScores/") + kOwnId, 200, "{}", true);
    }

    platform::SceneObject& Part(const std::string& path) {
        platform::SceneObject* o = Engine().Find(std::string(kScreen) + "/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Leaderboard_ScrollerController& Screen() {
        return *Engine().Find(kScreen)->GetComponent<Leaderboard_ScrollerController>();
    }
    platform::RecyclingListView& List() {
        return *Part("Card/List").GetComponent<platform::RecyclingListView>();
    }
    // Asks for the whole chain of parents, so a card that is switched on inside a hidden screen
    // does not count as shown.
    bool Shown(const std::string& path) { return Part(path).ActiveInHierarchy(); }
    bool ScreenShown() { return platform::Popup::Find(Engine(), "leaderboards")->IsShown(); }
    // Goes straight to the game's handler instead of tapping the button. The tenth of a second
    // lets the screen appear while the connection check is still under way.
    void Open() {
        Game().OnLeaderboards();
        Frames(0.1);
    }
    // The list recycles its row objects, so only rows near the view have one. The placeholder text
    // makes a missing row fail as a readable mismatch; OwnMarked has no such fallback and needs
    // its row in view.
    std::string RowText(int index, const char* part) {
        platform::SceneObject* row = List().RowFor(index);
        if (!row) return "<no row>";
        return row->Find(part)->GetComponent<platform::Label>()->Text();
    }
    bool OwnMarked(int index) { return List().RowFor(index)->Find("OwnMarker")->ActiveSelf(); }
    // The player's record is read and written under the same path, so the requests are told apart
    // by method. Each comparison adds 1 for a PUT and 0 for anything else.
    size_t Puts() {
        size_t n = 0;
        for (const auto& r : client->RequestsTo(std::string("LB_TopScores/") + kOwnId))
            n += r.method == HttpMethod::Put;
        return n;
    }
    size_t BoardReads() { return client->RequestsTo("LB_TopScores.json").size(); }

    std::unique_ptr<platform::net::ScriptedHttpClient> client;
};

TEST_F(LeaderboardScreenTest, TheMainViewsButtonOpensTheScreenAndBackClosesIt) {
    LaunchOnline();
    AnswerSend();
    AnswerBoard(BoardJson(3, 1));
    platform::SceneObject* button = Engine().Find("Main/Menu/MainView/LeaderboardButton");
    ASSERT_NE(button, nullptr);
    const platform::Vec2 at = button->transform().LocalToWorld({0, 0});
    // Checks first that nothing lies over the button, so that a failed tap below points at the
    // routing and not at the layout.
    ASSERT_EQ(platform::HitTestUi(Engine(), at).button, button->GetComponent<platform::Button>())
        << "something covers the leaderboard button";
    platform::TapRouter taps(Engine());
    taps.PointerDown(at);
    ASSERT_EQ(taps.PointerUp(at), button->GetComponent<platform::Button>());
    Frames(0.5);
    ASSERT_TRUE(ScreenShown());
    // The screen takes the touches meant for the main view under it.
    EXPECT_NE(platform::HitTestUi(Engine(), at).button, button->GetComponent<platform::Button>());
    Frames(4);
    EXPECT_EQ(List().RowCount(), 3);
    Engine().FindObjectOfType<scene::PlayerKeys>()->Back();
    Frames(0.5);
    EXPECT_FALSE(ScreenShown());
    // An empty path names the screen object itself. It must be switched off, or it could go on
    // taking the touches checked in the next line.
    EXPECT_FALSE(Part("").ActiveSelf());
    EXPECT_EQ(platform::HitTestUi(Engine(), at).button, button->GetComponent<platform::Button>());
}

TEST_F(LeaderboardScreenTest, AReachableNetworkSendsTheScoreThenShowsTheBoardOnTheOwnRow) {
    LaunchOnline();
    AnswerSend();
    AnswerBoard(BoardJson(20, 12));
    Open();
    EXPECT_TRUE(Shown("Card/LoadingPopup"));
    EXPECT_EQ(Part("Card/Player/NickName").GetComponent<platform::Label>()->Text(), "Me");
    Frames(6);
    EXPECT_EQ(Puts(), 1u);
    ASSERT_EQ(List().RowCount(), 20);
    EXPECT_FALSE(Shown("Card/LoadingPopup")) << "the loading card is hidden at the end";
    EXPECT_FALSE(Shown("Card/NoConnectionPopup"));
    EXPECT_EQ(List().FirstVisibleIndex(), 12) << "the list opens on the player's own row";
    EXPECT_EQ(RowText(12, "Rank"), "13");
    EXPECT_EQ(RowText(12, "Name"), "Me");
    EXPECT_EQ(RowText(12, "Score"), "880");
    EXPECT_EQ(RowText(12, "Language"), "English");
    EXPECT_TRUE(OwnMarked(12));
    EXPECT_FALSE(OwnMarked(13));
    // The top button glides back to the first row.
    Screen().GoToTop();
    Frames(0.7);
    EXPECT_EQ(List().FirstVisibleIndex(), 0);
    EXPECT_EQ(RowText(0, "Rank"), "1");
    EXPECT_FALSE(OwnMarked(0));
    Screen().GoToSelf(false);
    Frames(0.7);
    EXPECT_EQ(List().FirstVisibleIndex(), 12);
}

TEST_F(LeaderboardScreenTest, WithoutTheNetworkBothCardsStayUpAndTheCheckIsRetriedUntilItAnswers) {
    LaunchOnline();
    client->reachable = false;
    AnswerSend();
    AnswerBoard(BoardJson(2, 0));
    Open();
    Frames(3.5);
    EXPECT_TRUE(Shown("Card/LoadingPopup"));
    EXPECT_TRUE(Shown("Card/NoConnectionPopup"));
    EXPECT_EQ(Part("Card/NoConnectionPopup").transform().localScale.x, 1.0f);
    // Neither request may go out before the connection check succeeds; the send and the fetch both
    // wait behind it.
    EXPECT_EQ(Puts(), 0u);
    EXPECT_EQ(BoardReads(), 0u);
    client->reachable = true;
    // Nothing is tapped or reopened here, so the recovery has to come from the screen's own retry,
    // followed by the send and the fetch within these eight seconds.
    Frames(8);
    EXPECT_FALSE(Shown("Card/NoConnectionPopup"));
    EXPECT_FALSE(Shown("Card/LoadingPopup"));
    EXPECT_EQ(Puts(), 1u);
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_TRUE(OwnMarked(0));
}

TEST_F(LeaderboardScreenTest, AScreenClosedWhileOfflineChecksTheConnectionAgainWhenReopened) {
    LaunchOnline();
    client->reachable = false;
    Open();
    Frames(2.5);
    ASSERT_TRUE(Shown("Card/NoConnectionPopup"));
    // Closes the screen while its check is still failing. State left from this first showing must
    // not keep the second one from starting a check of its own.
    Game().HidePopup("leaderboards");
    Frames(0.5);
    Open();
    Frames(2.5);
    EXPECT_TRUE(Shown("Card/NoConnectionPopup")) << "the player is told the network is still away";
    EXPECT_TRUE(Shown("Card/LoadingPopup"));
    EXPECT_EQ(Puts(), 0u);
}

TEST_F(LeaderboardScreenTest, ABoardIsFetchedSoonAfterTheSendIsAnsweredAndAfterFiveSecondsWhenNot) {
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "never answered");
        LaunchOnline();
        if (answered) AnswerSend();
        AnswerBoard(BoardJson(4, 2));
        Open();
        // Signed in after a second or so; the send goes out then.
        Frames(2.0);
        ASSERT_EQ(Puts(), 1u);
        Frames(2.5);
        // About 4.6 seconds after opening. An answered send has already led to the fetch, while an
        // unanswered one is still inside its five-second wait.
        EXPECT_EQ(BoardReads(), answered ? 1u : 0u);
        Frames(5);
        // By about 9.6 seconds the wait has run out in both cases. The count must still be 1 when
        // the send was answered: the timeout may not fetch a second time.
        EXPECT_EQ(BoardReads(), 1u);
        EXPECT_EQ(List().RowCount(), 4);
        EXPECT_FALSE(Shown("Card/LoadingPopup"));
        EXPECT_EQ(Screen().scoreSent, answered);
    }
}

struct BoardCase {
    const char* name;
    std::string body;
    int rows;
    // Also 0 when the player has no record, so 0 alone does not tell the first place from an
    // absent player.
    int ownRow;  // where the list opens
};

TEST_F(LeaderboardScreenTest, WhatABoardAnswerShows) {
    // The last case holds four records. The one with a score in words and no name is dropped,
    // which leaves 30, 20 and 10, so the player is on row 2 of three.
    const BoardCase cases[] = {
        {"empty", "{}", 0, 0},
        {"null", "null", 0, 0},
        {"own row absent", BoardJson(8), 8, 0},
        {"a broken record among three",
         "{\"a\":" + Record("a", "Ann", 30) +
             ",\"b\":{\"userID\":\"b\",\"score\":\"lots\","
             "\"date\":\"x\"},\"c\":" +
             Record("c", "Cy", 20) + ",\"me-123\":" + Record(kOwnId, "Me", 10) + "}",
         3, 2},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchOnline();
        AnswerSend();
        AnswerBoard(c.body);
        Open();
        Frames(7);
        EXPECT_EQ(List().RowCount(), c.rows);
        EXPECT_FALSE(Shown("Card/LoadingPopup")) << "never a stuck loading card";
        EXPECT_EQ(Screen().SelfIndex(), c.ownRow);
        // Scrolled to the own row, as far as the list's end allows.
        EXPECT_EQ(List().ScrollOffset(), std::min(c.ownRow * 100.0, List().MaxScroll()));
    }
}

TEST_F(LeaderboardScreenTest, AFailedOrEmptyFetchKeepsTheRowsShown) {
    struct Later {
        const char* name;
        long status;
        const char* body;
    };
    for (const Later& later :
         {Later{"failed", 500, R"({"error":"boom"})"}, Later{"empty", 200, "{}"}}) {
        SCOPED_TRACE(later.name);
        LaunchOnline();
        AnswerSend();
        // Not repeated, so the answers queued for the second showing are the ones it gets.
        AnswerBoard(BoardJson(5, 1), false);
        Open();
        Frames(7);
        ASSERT_EQ(List().RowCount(), 5);
        Game().HidePopup("leaderboards");
        Frames(0.5);
        client->Answer(HttpMethod::Get, "LB_TopScores.json", later.status, later.body, true);
        // The shorter path covers the read of the own record. The method is GET, so the sends keep
        // their earlier answer and the second PUT still succeeds.
        client->Answer(HttpMethod::Get, "LB_TopScores/", later.status, "null", true);
        Open();
        Frames(7);
        EXPECT_EQ(List().RowCount(), 5);
        EXPECT_EQ(RowText(1, "Name"), "Me");
        EXPECT_FALSE(Shown("Card/LoadingPopup"));
        EXPECT_EQ(Puts(), 2u) << "each showing sends the score again";
    }
}

TEST_F(LeaderboardScreenTest, WithoutANicknameTheBoardShowsUnderTheNicknamePopup) {
    LaunchOnline("");
    AnswerSend();
    AnswerBoard(BoardJson(3));
    Open();
    Frames(4);
    EXPECT_EQ(Puts(), 0u);
    EXPECT_EQ(List().RowCount(), 3);
    ASSERT_TRUE(Shown("NamePopup"));
    EXPECT_FALSE(
        Part("NamePopup/Card/ConfirmButton").GetComponent<platform::Button>()->interactable);
    auto& input = *Part("NamePopup/Card/Field/Input").GetComponent<platform::TextInput>();
    // Trimmed, this is three characters and so just long enough. The blanks count for nothing in
    // the check, yet they stay in the stored name.
    input.Type("  Zed  ");
    ASSERT_TRUE(Part("NamePopup/Card/ConfirmButton").GetComponent<platform::Button>()->Click());
    Frames(7);
    EXPECT_EQ(Store().GetString("nickName"), "  Zed  ") << "stored as typed";
    EXPECT_EQ(Puts(), 1u);
    EXPECT_FALSE(Shown("NamePopup"));
    EXPECT_FALSE(Shown("Card/LoadingPopup"));
}

struct NicknameCase {
    const char* typed;
    bool enabled;
};

TEST_F(LeaderboardScreenTest, TheConfirmButtonWantsMoreThanTwoCharactersOnceTrimmed) {
    LaunchOnline();
    AnswerSend();
    AnswerBoard(BoardJson(2, 0));
    Open();
    Frames(7);
    Screen().ShowNameScreen();
    Frames(0.3);
    auto& confirm = *Part("NamePopup/Card/ConfirmButton").GetComponent<platform::Button>();
    auto& input = *Part("NamePopup/Card/Field/Input").GetComponent<platform::TextInput>();
    EXPECT_EQ(input.Text(), "Me") << "the popup shows the current nickname";
    // Me has only two characters and would fail the rule tested below, so showing the popup must
    // enable the button without applying that rule.
    EXPECT_TRUE(confirm.interactable) << "a stored nickname can be confirmed as it is";
    // Length is counted in characters, not bytes: 李小 takes six bytes in UTF-8 but is refused as
    // two characters. No-break spaces are trimmed at the ends like ordinary ones, while a space
    // inside the name counts, so "a b" passes with three.
    const NicknameCase cases[] = {
        {"", false},        {"ab", false},   {"  ab  ", false}, {"   ", false},
        {"a\u00a0b", true}, {"abc", true},   {"  abc", true},   {"a b", true},
        {"Zoë", true},      {"李小", false}, {"李小龍", true},  {"\u00a0ab\u00a0", false},
    };
    for (const NicknameCase& c : cases) {
        SCOPED_TRACE(std::string("[") + c.typed + "]");
        input.SetText(c.typed);
        EXPECT_EQ(confirm.interactable, c.enabled);
        EXPECT_EQ(Leaderboard_ScrollerController::IsAcceptableNickname(c.typed), c.enabled);
    }
    // A name too short is never stored, whatever calls the confirm.
    input.SetText("ab");
    // Called directly, past the disabled button, so the refusal has to come from ConfirmName
    // itself.
    Screen().ConfirmName();
    EXPECT_EQ(Store().GetString("nickName"), "Me");
}

TEST_F(LeaderboardScreenTest, ConfirmingTheSameNicknameSendsNothingAndANewOneSendsOnce) {
    LaunchOnline();
    AnswerSend();
    AnswerBoard(BoardJson(2, 0));
    Open();
    Frames(7);
    ASSERT_EQ(Puts(), 1u);
    auto& input = *Part("NamePopup/Card/Field/Input").GetComponent<platform::TextInput>();
    Screen().ShowNameScreen();
    Frames(0.3);
    Screen().ConfirmName();
    Frames(7);
    // Still the one send from opening the screen: an unchanged name closes the popup and does
    // nothing on the network.
    EXPECT_EQ(Puts(), 1u);
    EXPECT_FALSE(Shown("NamePopup"));
    Screen().ShowNameScreen();
    Frames(0.3);
    input.SetText("Someone");
    Screen().ConfirmName();
    Frames(7);
    EXPECT_EQ(Puts(), 2u);
    EXPECT_EQ(Part("Card/Player/NickName").GetComponent<platform::Label>()->Text(), "Someone");
}

TEST_F(LeaderboardScreenTest, TheChestScreensScoreReachesTheBoard) {
    LaunchOnline();
    AnswerSend();
    // The leaderboard screen is never opened in this test, so the user id has to come from the
    // sign-in at launch. It must be there before the win, as the send's path contains it.
    Frames(2.5);  // signed in at start-up
    ASSERT_FALSE(DatabaseManager::GetUserID().empty());
    PressPlay();
    SetChestMeter(3);  // this win brings the chest screen and its score
    TapAnswer();
    Frames(3);
    ASSERT_GT(Game().Score(), 0);
    ASSERT_GE(Puts(), 1u);
    const auto puts = client->RequestsTo(std::string("LB_TopScores/") + kOwnId);
    // More than one send is allowed, so the newest is compared: it is the one that must carry the
    // current total.
    const auto sent = nlohmann::json::parse(puts.back().body);
    EXPECT_EQ(sent["score"], Game().Score());
    EXPECT_EQ(sent["userName"], "Me");
    EXPECT_EQ(sent["userPlatform"], "Linux");
}

TEST_F(LeaderboardScreenTest, WithoutANicknameTheChestScreensScoreIsNotSent) {
    LaunchOnline("");
    AnswerSend();
    Frames(2.5);
    PressPlay();
    SetChestMeter(3);  // this win brings the chest screen and its score
    TapAnswer();
    Frames(3);
    ASSERT_GT(Game().Score(), 0);
    // The score above is more than zero and the sign-in was answered as in the test before, so the
    // missing nickname is what holds the send back.
    EXPECT_EQ(Puts(), 0u);
}

}  // namespace
