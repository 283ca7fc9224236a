/*
 * Turns the game data of a shared link into a complete HTML page. Render passes the data through a
 * chain of checks and decoders, and the first that fails ends in the fixed 400 page. What survives
 * is escaped piece by piece and then set into the common page frame, which itself escapes nothing.
 */
#include "server/PuzzlePage.h"

#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "platform/services/LinkUrl.h"

namespace server {
namespace {
// Both arguments go in as raw HTML, so callers must pass text from a link through Escape first.
std::string Document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           title +
           "</title><style>body{font-family:sans-serif;max-width:30em;margin:3em auto;"
           "padding:0 1em;text-align:center}.clue{font-size:1.6em;margin:1em 0}"
           ".button{display:inline-block;padding:.8em 1.6em;border-radius:.5em;background:#2a7;"
           "color:#fff;text-decoration:none;font-size:1.2em}</style></head><body>" +
           body + "</body></html>\n";
}

PuzzlePage::Page Friendly() {
    return {400, Document("Hangman puzzle",
                          "<h1>This puzzle link is broken</h1><p>The link does not carry a puzzle "
                          "we can open. Ask your friend to share it again.</p>")};
}
}  // namespace

// Works in one pass over the input, so the ampersands it adds are not escaped again: "<b>" becomes
// "&lt;b&gt;". Both kinds of quote are replaced because the result also stands inside attribute
// values.
std::string PuzzlePage::Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// The size is checked before any decoding, so oversized input costs no further work; exactly
// kMaxBytes still passes. Each later step needs the result of the one before it, so the order is
// fixed.
PuzzlePage::Page PuzzlePage::Render(const std::string& gameData) {
    if (gameData.size() > platform::LinkUrl::kMaxBytes) return Friendly();
    const auto body = online::LinkPayload::CutBody(gameData);
    if (!body) return Friendly();
    const auto record = online::LinkPayload::NumericOut(*body);
    if (!record) return Friendly();
    const auto read = online::LinkRecord::Read(*record);
    if (!read.puzzle) return Friendly();
    const std::string author = read.puzzle->Username.empty()
                                   ? std::string(online::LinkRecord::kAnonymous)
                                   : read.puzzle->Username;
    // The button carries the data as it was received, not a re-encoded record, so the game decodes
    // the same input that was checked here.
    const std::string link = platform::LinkUrl::AppForm({{"gameData", gameData}});
    return {200, Document("A Hangman puzzle from " + Escape(author),
                          "<h1>A Hangman puzzle</h1><p>from <strong class=\"author\">" +
                              Escape(author) + "</strong></p><p class=\"clue\">" +
                              Escape(read.puzzle->Clue) + "</p><p><a class=\"button\" href=\"" +
                              Escape(link) + "\">Play it in Hangman</a></p>")};
}

}  // namespace server
