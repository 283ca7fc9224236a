#pragma once
// UTF-8 helpers over ICU. A character is one Unicode code point. Ill-formed UTF-8 never crashes
// anything here: each ill-formed sequence is read as U+FFFD, so every string these functions
// return is well-formed UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// Root locale with full case mapping, so one character may become several ("ß" -> "SS").
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
// One code point for one: the capital of each character on its own, so a letter tile never turns
// into two letters ("ß" stays "ß", where ToUpper gives "SS").
std::string ToUpperSimple(std::string_view s);

std::vector<char32_t> ToCodePoints(std::string_view s);
// Surrogates and values past U+10FFFF are not characters; they come out as U+FFFD.
std::string FromCodePoint(char32_t c);
// Each code point as its own UTF-8 string.
std::vector<std::string> SplitCodePoints(std::string_view s);
// Number of code points; agrees with ToCodePoints(s).size() for any input.
size_t Length(std::string_view s);

std::string Nfc(std::string_view s);
// True when Nfc(s) would return s unchanged, so false for ill-formed input.
bool IsNfc(std::string_view s);

// Strips Unicode White_Space (which includes the no-break and ideographic spaces) at both ends.
std::string Trim(std::string_view s);

bool IsWhiteSpace(char32_t c);
bool IsPunctuation(char32_t c);
bool IsDigit(char32_t c);
bool IsLetter(char32_t c);

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view s);

}  // namespace platform::text
