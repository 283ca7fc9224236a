/*
 * Checks the text form in which a record travels inside a link. NumericIn writes each character as
 * its decimal code followed by L, and Wrap puts markers around that; CutBody removes the markers
 * and NumericOut restores the text. Input that does not fit gives an empty optional.
 */
#include "online/LinkPayload.h"

#include <gtest/gtest.h>

namespace {

using online::LinkPayload;

TEST(LinkPayloadTest, EncodesEachCharacterAsItsDecimalCodeAndDecodesBack) {
    struct Case {
        std::string text;
        std::string body;
    };
    // The accented letter takes two bytes in UTF-8 but is written as its single code, 233. The
    // text with a zero character needs its length given, or it would end after the a.
    for (const Case& c : {
             Case{"{}", "123L125L"},
             Case{"", ""},
             Case{"caf\u00e9", "99L97L102L233L"},  // an accented letter travels as one byte
             Case{std::string("a\0b", 3), "97L0L98L"},
             Case{"\u00ff", "255L"},
         }) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(LinkPayload::NumericIn(c.text), c.body);
        EXPECT_EQ(LinkPayload::NumericOut(c.body), c.text);
    }
    EXPECT_EQ(LinkPayload::Wrap("{}"), "ZYRQJCP123L125LENDZYRQJCP");
}

TEST(LinkPayloadTest, ACharacterAboveByteRangeOrBrokenUtf8CannotBeEncoded) {
    // U+0100 is 256, the first code that no longer fits. The last two texts are a lead byte with
    // nothing after it and a byte that UTF-8 does not use.
    for (const std::string text : {"\u0414", "ok \u0100", "\xc3", "\xff"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LinkPayload::NumericIn(text), std::nullopt);
        EXPECT_EQ(LinkPayload::Wrap(text), std::nullopt);
    }
}

TEST(LinkPayloadTest, DecodingSkipsEmptyAndSpacePiecesAndRefusesAnythingElse) {
    // Spaces around a number are ignored, so 65 and 66 remain and give AB.
    EXPECT_EQ(LinkPayload::NumericOut("L 65 LL L66L "), "AB");
    EXPECT_EQ(LinkPayload::NumericOut("007L"), "\a");
    // Refused are values above 255, signs, spaces between digits, letters, exponents and a number
    // too large for an integer.
    for (const std::string body :
         {"256L", "65L-1L", "6 5L", "65LxL", "99999999999999999999L", "65L+1L", "1e2L"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(LinkPayload::NumericOut(body), std::nullopt);
    }
}

TEST(LinkPayloadTest, TheBodyLiesBetweenTheFirstStartAndTheLastEnd) {
    struct Case {
        std::string payload;
        std::optional<std::string> body;
    };
    // In the third case the inner end marker stays in the body, because the cut runs to the last
    // one.
    for (const Case& c : {
             Case{"ZYRQJCP1LENDZYRQJCP", "1L"},
             Case{"junk ZYRQJCP1LENDZYRQJCP more", "1L"},
             Case{"ZYRQJCP1LENDZYRQJCP2LENDZYRQJCP", "1LENDZYRQJCP2L"},
             Case{"ZYRQJCPENDZYRQJCP", ""},
             Case{"ENDZYRQJCP", std::nullopt},  // the end marker alone holds a start marker
             Case{"ENDZYRQJCP ZYRQJCP1L", std::nullopt},
             Case{"ZYRQJCP1L", std::nullopt},
             Case{"1LENDZYRQJCP", std::nullopt},
         }) {
        SCOPED_TRACE(c.payload);
        const auto body = LinkPayload::CutBody(c.payload);
        EXPECT_EQ(body ? std::optional<std::string>(*body) : std::nullopt, c.body);
    }
}

TEST(LinkPayloadTest, EveryByteTextSurvivesTheRoundTrip) {
    std::string all;
    for (char32_t c = 0; c <= 255; ++c) {
        if (c < 0x80)
            all += static_cast<char>(c);
        else {
            // Codes from 128 up take two UTF-8 bytes: 233 becomes C3 followed by A9.
            all += static_cast<char>(0xC0 | (c >> 6));
            all += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    const auto payload = LinkPayload::Wrap(all);
    ASSERT_TRUE(payload);
    const auto body = LinkPayload::CutBody(*payload);
    ASSERT_TRUE(body);
    EXPECT_EQ(LinkPayload::NumericOut(*body), all);
}

}  // namespace
