#pragma once
// Culture-aware comparison for sorting what the player sees (keyboard letters, word lists).
// The order is fixed, not the player's locale: ICU's root collation, where a letter with a
// diacritic sorts right after its base letter (A < Á < B, N < Ñ < O, U < Ü < V) and lower case
// sorts just before upper case (a < A).
#include <string_view>

namespace platform::text {

// <0, 0 or >0 as a sorts before, with or after b. Ties (0) mean the strings are the same text
// to the collator: canonically equivalent forms ("é" precomposed or as "e" + U+0301) and
// strings differing only in ignorable code points (controls, for one) compare equal. Case and
// accents do not tie. Ill-formed UTF-8 compares as if each bad sequence were U+FFFD.
int CultureCompare(std::string_view a, std::string_view b);

}  // namespace platform::text
