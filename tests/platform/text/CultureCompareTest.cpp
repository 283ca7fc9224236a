#include "platform/text/CultureCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::text::CultureCompare;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

const std::vector<std::string> kSpanishLetters = {
    "A", "Á", "B", "C", "D", "E", "É", "F", "G", "H", "I", "Í", "J", "K", "L", "M", "N",
    "Ñ", "O", "Ó", "P", "Q", "R", "S", "T", "U", "Ú", "Ü", "V", "W", "X", "Y", "Z"};

TEST(CultureCompareTest, SortsAShuffledSpanishKeyboardIntoLetterOrder) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::vector<std::string> letters = kSpanishLetters;
        std::shuffle(letters.begin(), letters.end(), std::mt19937(seed));
        std::sort(letters.begin(), letters.end(), [](const std::string& a, const std::string& b) {
            return CultureCompare(a, b) < 0;
        });
        EXPECT_EQ(letters, kSpanishLetters) << "seed " << seed;
    }
}

TEST(CultureCompareTest, IsAConsistentOrderOverTheLetters) {
    for (const auto& a : kSpanishLetters) {
        for (const auto& b : kSpanishLetters) {
            EXPECT_EQ(Sign(CultureCompare(a, b)), -Sign(CultureCompare(b, a))) << a << " " << b;
            EXPECT_EQ(CultureCompare(a, b) == 0, a == b) << a << " " << b;
        }
    }
}

TEST(CultureCompareTest, PairsOfStrings) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } const cases[] = {
        {"a", "A", -1},  // lower case first, but never equal
        {"A", "á", -1},  // the accent outweighs the case
        {"n", "ñ", -1},
        {"ñu", "nz", -1},  // a fixed order, not Spanish dictionary order: ñ ranks with n
        {"caf\xC3\xA9", "cafe\xCC\x81", 0},  // composed and decomposed é are the same text
        {"", "a", -1},
        {"abc", "abc", 0},
        {"\xFF", "\uFFFD", 0},  // ill-formed bytes compare as the replacement character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CultureCompare(c.a, c.b)), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(Sign(CultureCompare(c.b, c.a)), -c.sign) << c.b << " " << c.a;
    }
}

}  // namespace
