// The web page behind a shared-puzzle link.
#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "platform/services/LinkUrl.h"
#include "server/PuzzlePage.h"
#include "tests/server/ServerFixture.h"

namespace server_testing {
namespace {

// Requests /open from the fixture's running server with a payload in the gameData query and checks
// the status and HTML that come back. Good payloads are built with the game's own LinkPayload and
// LinkRecord, so the page and the link format are tested together. The expected href comes from
// LinkUrl::AppForm, which must carry the payload exactly as it was received.
class PuzzlePageTest : public ServerFixture {
protected:
    // Percent-encoding keeps quotes, ampersands and brackets in a payload from ending the query
    // value early, so the server decodes the very text given here.
    httplib::Result Open(const std::string& payload) {
        return Client().Get("/open?gameData=" + platform::LinkUrl::PercentEncode(payload));
    }
};

TEST_F(PuzzlePageTest, ShowsClueAndAuthorEscapedAndLinksTheGame) {
    const std::string payload = *online::LinkPayload::Wrap(online::LinkRecord::Write(
        "ELEPHANT", "<script>alert(1)</script> & co", "<b>Eve</b>\"'><img src=x>"));
    const auto page = Open(payload);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    const std::string& html = page->body;
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; co"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;Eve&lt;/b&gt;&quot;&#39;&gt;&lt;img src=x&gt;"),
              std::string::npos);
    // The searches leave out the closing bracket, so a tag with attributes would be found too.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // The answer is the player's to find.
    EXPECT_EQ(html.find("ELEPHANT"), std::string::npos);
    const std::string link = platform::LinkUrl::AppForm({{"gameData", payload}});
    EXPECT_NE(html.find("href=\"" + link + "\""), std::string::npos);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
}

TEST_F(PuzzlePageTest, TheLinkAttributeCannotBeBrokenOutOf) {
    // A payload with a quote outside the record still opens the puzzle; the quote stays inside
    // the attribute.
    const std::string payload =
        *online::LinkPayload::Wrap(online::LinkRecord::Write("CAT", "pet", "Ann")) +
        "\"><script>x</script>";
    const auto page = Open(payload);
    ASSERT_EQ(page->status, 200);
    EXPECT_EQ(page->body.find("<script"), std::string::npos);
    const size_t href = page->body.find("href=\"");
    ASSERT_NE(href, std::string::npos);
    // The 6 skips the characters of href=" itself. The value runs to the next raw quote, so an
    // unescaped quote from the payload would cut it short and fail the comparison.
    const size_t start = href + 6, end = page->body.find('"', start);
    EXPECT_EQ(page->body.substr(start, end - start),
              server::PuzzlePage::Escape(platform::LinkUrl::AppForm({{"gameData", payload}})));
}

TEST_F(PuzzlePageTest, ABadPayloadGetsAFriendlyPage) {
    // The last entry is 101 opening brackets and a single closing one, nested JSON that never
    // completes.
    const std::vector<std::string> payloads = {
        "",
        "hello",
        "ZYRQJCP72L105LENDZYRQJCP",                                   // "Hi": not a record
        "ZYRQJCP999LENDZYRQJCP",                                      // not a byte
        "ZYRQJCP123L125L",                                            // no end marker
        *online::LinkPayload::Wrap(R"({"Puzzle":"  ","Clue":"c"})"),  // no puzzle
        *online::LinkPayload::Wrap("[" + std::string(100, '[') + "]"),
    };
    for (const std::string& payload : payloads) {
        const auto page = Open(payload);
        ASSERT_TRUE(page) << payload.substr(0, 40);
        EXPECT_EQ(page->status, 400) << payload.substr(0, 40);
        EXPECT_NE(page->body.find("This puzzle link is broken"), std::string::npos);
    }
    EXPECT_EQ(Client().Get("/open")->status, 400);
    // A link longer than any puzzle's is refused before it is read.
    EXPECT_EQ(Open(std::string(70 * 1024, 'Z'))->status, 414);
    // The server must still be answering after the refused requests.
    EXPECT_EQ(Client().Get("/status")->status, 200);
}

}  // namespace
}  // namespace server_testing
