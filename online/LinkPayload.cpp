/*
 * Turns record text into a marked string of decimal codes and back. Wrap encodes with NumericIn
 * and adds the markers; reading takes two calls, CutBody to remove the markers and then NumericOut
 * to decode the body. Nothing is stored between calls, and input that does not fit comes back as
 * an empty optional.
 */
#include "online/LinkPayload.h"

#include "platform/text/Utf8.h"

namespace online {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A decimal byte with blanks allowed around it.
std::optional<unsigned> ParseByte(std::string_view piece) {
    size_t begin = 0, end = piece.size();
    while (begin < end && IsBlank(piece[begin]))
        ++begin;
    while (end > begin && IsBlank(piece[end - 1]))
        --end;
    if (begin == end) return std::nullopt;
    unsigned value = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = piece[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 255) return std::nullopt;  // also stops long runs of digits at once
    }
    return value;
}

}  // namespace

std::optional<std::string> LinkPayload::NumericIn(std::string_view text) {
    if (!platform::text::IsValidUtf8(text)) return std::nullopt;
    std::string body;
    // Four characters at most per code, three digits and the "L", so the string need not grow.
    body.reserve(text.size() * 4);
    for (const char32_t c : platform::text::ToCodePoints(text)) {
        if (c > 255) return std::nullopt;
        body += std::to_string(static_cast<unsigned>(c));
        body += 'L';
    }
    return body;
}

std::optional<std::string> LinkPayload::NumericOut(std::string_view body) {
    std::string text;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('L', start);
        // A last piece without an "L" is read too: "123L125" gives the same "{}" as "123L125L".
        if (end == std::string_view::npos) end = body.size();
        const std::string_view piece = body.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || piece == " ") continue;
        const auto code = ParseByte(piece);
        if (!code) return std::nullopt;
        text += platform::text::FromCodePoint(static_cast<char32_t>(*code));
    }
    return text;
}

std::optional<std::string> LinkPayload::Wrap(std::string_view record) {
    auto body = NumericIn(record);
    if (!body) return std::nullopt;
    return std::string(kStart) + *body + std::string(kEnd);
}

std::optional<std::string_view> LinkPayload::CutBody(std::string_view payload) {
    const size_t start = payload.find(kStart);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t from = start + kStart.size();
    // The end marker contains the start marker, so a payload of just "ENDZYRQJCP" matches a start
    // at 3; from is then 10, the end marker is at 0, and the comparison below refuses it.
    const size_t end = payload.rfind(kEnd);
    if (end == std::string_view::npos || end < from) return std::nullopt;
    return payload.substr(from, end - from);
}

}  // namespace online
