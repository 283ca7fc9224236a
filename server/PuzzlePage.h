#pragma once
// The web page behind a shared-puzzle link: the puzzle's clue and author (never its answer) and a
// button that opens the game through its own link. Everything from the link is HTML-escaped; a
// link that does not carry a playable puzzle gets a friendly page and status 400.
#include <string>
#include <string_view>

namespace server {

class PuzzlePage {
public:
    struct Page {
        int status = 200;
        std::string html;
    };
    static Page Render(const std::string& gameData);
    static std::string Escape(std::string_view text);  // for text and attribute values alike
};

}  // namespace server
