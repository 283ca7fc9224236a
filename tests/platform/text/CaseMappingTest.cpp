#include "platform/text/CaseMapping.h"

#include <gtest/gtest.h>

namespace {

namespace text = platform::text;

TEST(CaseMappingTest, TurkishAndAzerbaijaniHaveTheirOwnIsAndEveryOtherCodeTheRootRules) {
    struct Case {
        const char* input;
        const char* language;
        const char* upper;        // full mapping
        const char* lower;        // full mapping
        const char* upperSimple;  // one for one
        const char* lowerSimple;
    } const cases[] = {
        {"istanbul", "tr", "İSTANBUL", "istanbul", "İSTANBUL", "istanbul"},
        {"ISPARTA", "tr", "ISPARTA", "ısparta", "ISPARTA", "ısparta"},
        {"İıIi", "tr", "İIIİ", "iııi", "İIIİ", "iııi"},
        {"İıIi", "TR", "İIIİ", "iııi", "İIIİ", "iııi"},
        {"İıIi", "tr-CY", "İIIİ", "iııi", "İIIİ", "iııi"},
        {"İıIi", "az", "İIIİ", "iııi", "İIIİ", "iııi"},
        {"şğçöü", "tr", "ŞĞÇÖÜ", "şğçöü", "ŞĞÇÖÜ", "şğçöü"},
        // Root: the capital of i is I, and the full small letter of İ keeps its dot apart.
        {"İıIi", "en", "İIII", "i\u0307ıii", "İIII", "iıii"},
        {"İıIi", "", "İIII", "i\u0307ıii", "İIII", "iıii"},
        {"İıIi", "unknown", "İIII", "i\u0307ıii", "İIII", "iıii"},
        {"İıIi", "trx", "İIII", "i\u0307ıii", "İIII", "iıii"},
        {"straße", "de", "STRASSE", "straße", "STRAßE", "straße"},
        // Greek: the full mapping knows the final sigma, one for one a lone Σ is σ.
        {"ΟΔΟΣ", "el", "ΟΔΟΣ", "οδος", "ΟΔΟΣ", "οδοσ"},
        {"οδος", "el", "ΟΔΟΣ", "οδος", "ΟΔΟΣ", "οδος"},
        {"привет", "ru", "ПРИВЕТ", "привет", "ПРИВЕТ", "привет"},
        {"", "tr", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " in '" + c.language + "'");
        EXPECT_EQ(text::ToUpper(c.input, c.language), c.upper);
        EXPECT_EQ(text::ToLower(c.input, c.language), c.lower);
        EXPECT_EQ(text::ToUpperSimple(c.input, c.language), c.upperSimple);
        EXPECT_EQ(text::ToLowerSimple(c.input, c.language), c.lowerSimple);
    }
}

TEST(CaseMappingTest, IllFormedTextComesBackWellFormed) {
    const std::string bad =
        "a\xff"
        "i";
    EXPECT_EQ(text::ToUpperSimple(bad, "tr"), "A\uFFFDİ");
    EXPECT_EQ(text::ToUpper(bad, "tr"), "A\uFFFDİ");
}

}  // namespace
