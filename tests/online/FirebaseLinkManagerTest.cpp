/*
 * Takes a puzzle record through the whole link round trip: SharePuzzle encodes it into a link, a
 * recording share sheet receives it, the link service opens it again, and the JSON that comes out
 * is collected in received. Work advances with engine ticks, so a test calls Build, then acts,
 * then calls Frames before it checks the outcome. Refused shares and bad links are judged by their
 * log lines and by the absence of any delivery.
 */
#include "online/FirebaseLinkManager.h"

#include <gtest/gtest.h>

#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "online/ZYR_AppsFlyerComponent.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/services/LinkUrl.h"
#include "platform/services/OwnInviteLinks.h"
#include "platform/services/ShareSheet.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// The two link components in a scene over our own link service and a recording share sheet; the
// records that reach the session are collected.
class LinkFixture : public ::testing::Test {
protected:
    // The launch link goes into the service before any component exists, so it is already waiting
    // when Build adds the components.
    explicit LinkFixture(std::string launchUrl = "") : service({}, std::move(launchUrl)) {}

    void Build() {
        auto& scene = engine.CreateScene("Main");
        scene.Root().CreateChild("AppsFlyer").AddComponent<ZYR_AppsFlyerComponent>(&service);
        manager = &scene.Root().CreateChild("Links").AddComponent<FirebaseLinkManager>(&sheet);
        // The handler is attached only after AddComponent returns, so a link raised while the
        // component is being created would be missed here. The launch test depends on the delivery
        // coming in a later frame.
        manager->LinkGameReceived.Add(
            this, [this](const std::string& json) { received.push_back(json); });
    }
    // The default of 12 frames is 0.2 seconds of engine time.
    void Frames(int n = 12) {
        for (int i = 0; i < n; ++i)
            engine.Tick(1.0f / 60);
    }
    // The text goes in as it is, without start or end markers, so that tests can also build links
    // with a damaged payload.
    static std::string UrlOf(const std::string& gameData) {
        return platform::LinkUrl::AppForm({{"gameData", gameData}});
    }

    // The service and the sheet outlive the engine, whose components use them to the end.
    platform::OwnInviteLinks service;
    platform::NullShareSheet sheet;
    // Members are destroyed in reverse order of declaration, so the engine has to stay below the
    // service and the sheet.
    platform::Engine engine;
    FirebaseLinkManager* manager = nullptr;
    std::vector<std::string> received;
};

// Supplies a valid link at construction, before Build. Dereferencing the result of Wrap is fine
// because this record has no character above 255, which is the only range Wrap encodes.
class LinkAtLaunch : public LinkFixture {
protected:
    LinkAtLaunch()
        : LinkFixture(
              UrlOf(*online::LinkPayload::Wrap(online::LinkRecord::Write("OWL", "Bird", "")))) {}
};

TEST_F(LinkFixture, ASharedPuzzleComesBackAsTheSameRecordWithEveryLogLine) {
    Build();
    Frames(2);
    const std::string record = online::LinkRecord::Write("CAF\u00c9", "Drink", "Ana");
    std::vector<FirebaseLinkManager::SharedLink> ready;
    manager->ShareLinkReady.Add(this, [&](const auto& link) { ready.push_back(link); });
    LogCapture log;
    // The return value only tells whether the request was accepted. The finished link arrives
    // later through ShareLinkReady, so frames must run before ready is checked.
    const auto request = manager->SharePuzzle(record, "Can you solve this puzzle?");
    ASSERT_TRUE(request.requested);
    Frames();
    ASSERT_EQ(ready.size(), 1u);
    const auto& shared = ready[0];
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The same payload must follow both the app form and the web form of the address.
    EXPECT_EQ(shared.link.rfind("hangman://open?gameData=ZYRQJCP", 0), 0u) << shared.link;
    EXPECT_EQ(shared.webLink.rfind("https://hangman.example/open?gameData=ZYRQJCP", 0), 0u);
    EXPECT_NE(shared.link.find("201L"), std::string::npos);  // É travels as one byte
    EXPECT_TRUE(shared.copied);
    ASSERT_EQ(sheet.calls.size(), 1u);
    EXPECT_EQ(sheet.calls[0].first, shared.link);
    EXPECT_EQ(sheet.calls[0].second, "Can you solve this puzzle?");
    EXPECT_TRUE(log.Contains("ZYR.QJ.1 SharePuzzle puzzle " + record));
    EXPECT_TRUE(log.Contains("ZYR.QJ.12 ShortLinkResult " + shared.link));
    EXPECT_TRUE(log.Contains("ZYR.QJ.13 ShortLinkResult " + shared.link));

    // The mail button opens a mail with the link.
    ASSERT_TRUE(manager->MailLink());
    EXPECT_EQ(sheet.calls.back().what, "mail");
    EXPECT_NE(sheet.calls.back().second.find(shared.link), std::string::npos);

    // Clearing the log makes sure the lines checked below come from opening the link and not from
    // sharing it.
    log.Clear();
    // The web form is opened here, while the sheet was given the app form, so both are shown to
    // carry the record.
    ASSERT_TRUE(service.Open(shared.webLink, "the test"));
    Frames(2);
    ASSERT_EQ(received, std::vector<std::string>{record});
    // The numeric payload begins with 123L because a record begins with an opening brace, whose
    // character code is 123.
    for (const char* line :
         {"ZYR.QJ.AppsFlyer.Link onAppOpenAttribution ", "ZYR.QJ.AppsFlyer.Link YES",
          "ZYR.QJ.AppsFlyer.Link conversionDataDictionary[gameData]=ZYRQJCP",
          "ZYR.QJ.AppsFlyer.Link LinkOpened ZYRQJCP", "ZYR.QJ.  customPuzzle ZYRQJCP",
          "ZYR.QJ.  customPuzzle 123L", "ZYR.OPENING CUSTOM PUZZLE decrypted {"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

// The Cyrillic letters have codes above 255 and cannot be written as one byte each. The refusal
// comes back at once with a reason, and the frames that follow confirm that no share sheet appears
// later.
TEST_F(LinkFixture, APuzzleWithALetterBeyondTheLinkIsRefusedForThePlayer) {
    Build();
    LogCapture log;
    const auto request =
        manager->SharePuzzle(online::LinkRecord::Write("\u0414\u041e\u041c", "Home", ""), "m");
    EXPECT_FALSE(request.requested);
    EXPECT_FALSE(request.reason.empty());
    Frames();
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot share the puzzle"), 1);
}

TEST_F(LinkAtLaunch, ALinkFromTheCommandLineWaitsForTheGameAndOpensOnce) {
    // Capturing starts before Build because the expected lines are written while the components
    // are being created, before the first tick.
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("ZYR.QJ.AppsFlyer.Link Awake 0 "));
    EXPECT_TRUE(log.Contains("ZYR.QJ.AppsFlyer.Link onDeepLinkActivated deeplinkURL: hangman://"));
    EXPECT_TRUE(log.Contains("ZYR.QJ.AppsFlyer.Link onDeepLinkActivated sceneName: gameData="));
    EXPECT_TRUE(received.empty());
    Frames();
    // Twelve frames pass, so a link delivered again on a later frame would make this count larger
    // than one.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].find("\"OWL\""), std::string::npos);
}

// Each bad link: a log line that says what was wrong, and nothing reaches the session.
TEST_F(LinkFixture, BadLinksAreLoggedAndStartNothing) {
    Build();
    Frames(2);
    const std::string good = online::LinkRecord::Write("CAT", "Pet", "");
    // The record as numeric codes without markers, from which the cases below assemble their own
    // faulty framing.
    const std::string body = *online::LinkPayload::NumericIn(good);
    const auto wrapped = [](const std::string& record) {
        return *online::LinkPayload::Wrap(record);
    };
    struct Case {
        std::string name;
        std::string url;
        std::string line;  // the log line's telling part
        // True for a link that must still reach the session; its line is then not looked at.
        bool opens = false;
    };
    // Some cases turn on exact values. The end marker contains the start marker, so in "end before
    // start" the first start is found inside the leading end marker and no end follows it. The
    // piece 300 exceeds 255. The long puzzle is three words of 9, one of 4 and three spaces, 34 in
    // all, though no single word is too long.
    const std::vector<Case> cases{
        {"no markers", UrlOf(body), "has no start marker"},
        {"end before start", UrlOf("ENDZYRQJCP" + body + "ZYRQJCP"), "no end marker after"},
        {"a piece that is not a byte", UrlOf("ZYRQJCP" + body + "300LENDZYRQJCP"), "not a byte"},
        {"extra text around", UrlOf("hello" + wrapped(good) + "bye"), "", true},
        {"empty gameData", UrlOf(""), "gameData is missing"},
        {"no gameData", "hangman://open?other=1", "gameData is missing"},
        {"5 characters", UrlOf("ZYRQJ"), "gameData is too short"},
        {"not JSON", UrlOf(wrapped("{oops")), "LINK GAME WRONG! the record is not JSON"},
        {"no puzzle", UrlOf(wrapped("{\"Clue\":\"x\"}")), "LINK GAME WRONG! the record has no"},
        {"longer than the grid",
         UrlOf(wrapped(online::LinkRecord::Write("ABCDEFGHI ABCDEFGHI ABCDEFGHI ABCD", "x", ""))),
         "LINK GAME WRONG! the puzzle is 34 characters"},
        {"another scheme", "http://open?gameData=" + wrapped(good),
         "a link from the test was ignored: not one of our links (scheme \"http\")"},
        {"another host", "https://evil.example/open?gameData=" + wrapped(good),
         "not one of our links"},
        {"another path", "hangman://openx?gameData=" + wrapped(good), "not one of our links"},
        {"1 MB", UrlOf(std::string(1 << 20, 'A')), "at most 65536 are read"},
        {"a broken escape", "hangman://open?gameData=%zz", "broken %-escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One scene serves all the cases, so what an earlier case delivered has to be removed
        // first.
        received.clear();
        LogCapture log;
        service.Open(c.url, "the test");
        Frames(2);
        EXPECT_EQ(received.size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            int telling = 0;
            // Only warnings and errors count, so a plain trace line that repeats the link's text
            // cannot satisfy the check.
            for (const auto& line : log.Lines())
                if (line.level >= LogLevel::Warning && line.text.find(c.line) != std::string::npos)
                    ++telling;
            EXPECT_GE(telling, 1) << "expected a warning or an error with: " << c.line;
        } else {
            EXPECT_EQ(received[0], good);
        }
    }
}

}  // namespace
