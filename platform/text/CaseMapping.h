#pragma once
// Case mapping that follows a language's own rules. Most languages use ICU's root rules; Turkish
// and Azerbaijani have two letters i: the dotted i / İ and the dotless ı / I, so that their
// capital of i is İ and their small letter of I is ı. Anything else in the language code
// (a region, a script, an unknown code, an empty one) gives the root rules.
#include <string>
#include <string_view>

namespace platform::text {

enum class CaseRules { Root, Turkic };

// "tr", "TR", "tr-CY", "az_Latn" give Turkic; everything else Root.
CaseRules CaseRulesFor(std::string_view languageCode);

// Full mappings of the whole text (one character may become several: "ß" -> "SS").
std::string ToUpper(std::string_view s, std::string_view languageCode);
std::string ToLower(std::string_view s, std::string_view languageCode);

// One code point for one, each character on its own: a tile or a key never becomes two letters,
// and a lone sigma is σ wherever it stands. Turkic rules map i <-> İ and ı <-> I.
std::string ToUpperSimple(std::string_view s, std::string_view languageCode);
std::string ToLowerSimple(std::string_view s, std::string_view languageCode);
char32_t ToUpperSimple(char32_t c, CaseRules rules);
char32_t ToLowerSimple(char32_t c, CaseRules rules);

}  // namespace platform::text
