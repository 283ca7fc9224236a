#pragma once
// The "gameData" value of a shared-puzzle link: a start marker, the record's characters as
// decimal codes each followed by "L", and an end marker. Only characters up to 255 travel (the
// format carries one byte per character); the record text is UTF-8 on both sides.
#include <optional>
#include <string>
#include <string_view>

namespace online {

class LinkPayload {
public:
    static constexpr std::string_view kStart = "ZYRQJCP";
    static constexpr std::string_view kEnd = "ENDZYRQJCP";

    // The body of a UTF-8 text: "123L125L" for "{}". Nothing when the text holds a character
    // above 255 or is not UTF-8.
    static std::optional<std::string> NumericIn(std::string_view text);
    // The UTF-8 text of a body. Empty pieces and single spaces between the "L"s are skipped; a
    // piece with spaces around a number from 0 to 255 is read; anything else gives nothing.
    static std::optional<std::string> NumericOut(std::string_view body);

    // The whole payload of a record; nothing when NumericIn refuses it.
    static std::optional<std::string> Wrap(std::string_view record);
    // What lies after the first start marker and before the last end marker; nothing when the
    // start marker is missing, or the end marker is missing or found only before the start.
    static std::optional<std::string_view> CutBody(std::string_view payload);
};

}  // namespace online
