/*
 * Pins down the UTF-8 helpers: case mapping without a language, conversion between bytes and code
 * points, NFC, trimming, character classes and the reading of ill-formed bytes. The tests are
 * independent and mostly table-driven. Their common ground is that text is counted in code points,
 * not bytes, and that what cannot be decoded becomes U+FFFD instead of being dropped.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

namespace text = platform::text;

// Lower and upper case are not inverses here: ẞ becomes ß, but ß becomes SS, so a mapped text can
// also change its length.
TEST(Utf8Test, CaseMappingUsesTheRootLocaleAndFullMappings) {
    struct Case {
        const char* input;
        const char* lower;
        const char* upper;
    } const cases[] = {
        {"É", "é", "É"},
        {"é", "é", "É"},
        {"Ñandú", "ñandú", "ÑANDÚ"},
        {"ß", "ß", "SS"},
        {"straße", "straße", "STRASSE"},
        {"ẞ", "ß", "ẞ"},
        {"i", "i", "I"},              // not the Turkish dotted capital
        {"ΣΟΦΟΣ", "σοφος", "ΣΟΦΟΣ"},  // a final sigma where the word ends
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::ToLower(c.input), c.lower) << c.input;
        EXPECT_EQ(text::ToUpper(c.input), c.upper) << c.input;
    }
}

TEST(Utf8Test, CodePointsOfMultiByteText) {
    const std::string s = "añ€😀";  // one, two, three and four bytes
    EXPECT_EQ(text::ToCodePoints(s), (std::vector<char32_t>{U'a', U'ñ', U'€', U'😀'}));
    EXPECT_EQ(text::SplitCodePoints(s), (std::vector<std::string>{"a", "ñ", "€", "😀"}));
    EXPECT_EQ(text::Length(s), 4u);
    // Encoding the code points one by one must give back the same ten bytes.
    std::string rebuilt;
    for (char32_t c : text::ToCodePoints(s))
        rebuilt += text::FromCodePoint(c);
    EXPECT_EQ(rebuilt, s);
    EXPECT_EQ(text::FromCodePoint(0xD800), "\uFFFD");  // a lone surrogate is no character
    EXPECT_EQ(text::FromCodePoint(0x110000), "\uFFFD");
    // The highest code point is still encoded; the line above is one past it.
    EXPECT_EQ(text::FromCodePoint(0x10FFFF), "\xF4\x8F\xBF\xBF");
}

TEST(Utf8Test, NfcComposesDecomposedLetters) {
    const std::string decomposed =
        "Ni\xC3\xB1"
        "o"
        " cafe\xCC\x81 N\xCC\x83";  // "Niño café Ñ", é and Ñ decomposed
    const std::string composed = "Niño café Ñ";
    EXPECT_FALSE(text::IsNfc(decomposed));
    // The two combining marks count as code points of their own: 13 decomposed against 11
    // composed. The ñ in the first word is already composed and adds nothing.
    EXPECT_EQ(text::Length(decomposed), text::Length(composed) + 2);
    EXPECT_EQ(text::Nfc(decomposed), composed);
    EXPECT_TRUE(text::IsNfc(composed));
    EXPECT_EQ(text::Nfc(composed), composed);
}

// White space between words stays as it is, even when doubled, and text of nothing but white space
// becomes empty.
TEST(Utf8Test, TrimStripsUnicodeWhiteSpaceAtBothEndsOnly) {
    struct Case {
        const char* input;
        const char* expected;
    } const cases[] = {
        {" \t hola \r\n", "hola"},
        {"\u00A0\u3000palabra\u2003\u2028",
         "palabra"},  // no-break, ideographic, em space, line sep.
        {"  dos  palabras ", "dos  palabras"},
        {"\u200Bzero", "\u200Bzero"},  // a zero-width space is not white space
        {" \n ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::Trim(c.input), c.expected) << c.input;
}

TEST(Utf8Test, ClassifiesCharacters) {
    struct Case {
        char32_t c;
        // The classes are narrower than "not a letter": + and € are symbols and belong to none of
        // the four, while the Arabic digit ٣ counts as a digit just as 5 does. A value past
        // U+10FFFF is in no class.
        bool white, punctuation, digit, letter;
    } const cases[] = {
        {U'a', false, false, false, true},      {U'Ñ', false, false, false, true},
        {U'ß', false, false, false, true},      {U'5', false, false, true, false},
        {U'٣', false, false, true, false},      {U'¿', false, true, false, false},
        {U'-', false, true, false, false},      {U'\'', false, true, false, false},
        {U'+', false, false, false, false},     {U'€', false, false, false, false},
        {U' ', true, false, false, false},      {U'\u00A0', true, false, false, false},
        {U'\u3000', true, false, false, false}, {0x110000, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(text::IsWhiteSpace(c.c), c.white);
        EXPECT_EQ(text::IsPunctuation(c.c), c.punctuation);
        EXPECT_EQ(text::IsDigit(c.c), c.digit);
        EXPECT_EQ(text::IsLetter(c.c), c.letter);
    }
}

// A sequence that starts correctly and is cut off gives one U+FFFD for all its bytes, so E2 82
// gives one. Bytes that cannot start or continue a character give one each: after ED the byte A0
// is not allowed, so ED A0 80 gives three. Reading resumes at the next good byte, which is why the
// a after E2 82 survives.
TEST(Utf8Test, InvalidUtf8IsReadWithReplacementCharacters) {
    struct Case {
        // Some literals are split before a or b because a hex escape would otherwise take that
        // letter as a further digit.
        std::string input;
        std::vector<char32_t> codePoints;
    } const cases[] = {
        {"\xFF", {0xFFFD}},
        {"a\x80"
         "b",
         {U'a', 0xFFFD, U'b'}},
        {"\xC3", {0xFFFD}},      // cut off after the lead byte
        {"\xE2\x82", {0xFFFD}},  // cut off inside one character
        {"\xE2\x82"
         "a",
         {0xFFFD, U'a'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong "/"
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {" \xF0\x9F\x98 ", {U' ', 0xFFFD, U' '}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_FALSE(text::IsValidUtf8(c.input));
        EXPECT_EQ(text::ToCodePoints(c.input), c.codePoints);
        // Length and SplitCodePoints must agree with ToCodePoints on bad bytes too, or positions
        // taken from one would not fit the others.
        EXPECT_EQ(text::Length(c.input), c.codePoints.size());
        EXPECT_EQ(text::SplitCodePoints(c.input).size(), c.codePoints.size());
        EXPECT_FALSE(text::IsNfc(c.input));
        // The functions that return text repair it: the result is well formed, and the U+FFFD
        // shows that the bad bytes were replaced and not silently removed.
        for (const std::string& out : {text::ToLower(c.input), text::ToUpper(c.input),
                                       text::Nfc(c.input), text::Trim(c.input)}) {
            EXPECT_TRUE(text::IsValidUtf8(out)) << testing::PrintToString(out);
            EXPECT_NE(out.find("\uFFFD"), std::string::npos);
        }
    }
    // U+FFFF is a noncharacter but still valid UTF-8. The explicit length of 10 carries the last
    // string past its NUL, where a plain literal would end after three bytes.
    const std::string wellFormed[] = {
        "", "abc", "ñ€😀", "\uFFFF", "\xF4\x8F\xBF\xBF", std::string("nul\0inside", 10)};
    for (const std::string& valid : wellFormed) {
        EXPECT_TRUE(text::IsValidUtf8(valid)) << testing::PrintToString(valid);
    }
}

}  // namespace
