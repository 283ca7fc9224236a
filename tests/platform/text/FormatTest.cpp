/*
 * Checks how numbered places in a pattern are filled and how whole numbers, percentages and tenths
 * are written per language. Each test walks a table of inputs and exact expected texts, with a
 * trace that names the row when a check fails.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include "platform/text/NumberFormat.h"

namespace {

namespace text = platform::text;

// A place is filled only when its braces hold the index of an argument: with one argument, {2} is
// past the end, {x} and {} hold no number and {0 is never closed. The long run of nines exceeds 64
// bits and must not wrap round to a real index.
TEST(FormatTest, NumberedPlacesTakeTheirArgumentInTheTablesOrder) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    } const cases[] = {
        {"{0}: {1}", {"Level", "12"}, "Level: 12"},
        {"{1}. {0}", {"Seviye", "12"}, "12. Seviye"},
        {"{0} -> {1}", {"EN", "ES"}, "EN -> ES"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{2} {x} {} {0", {"a"}, "{2} {x} {} {0"},  // nothing to fill: left as written
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"no places", {"a"}, "no places"},
        {"{0}", {"{1}"}, "{1}"},  // an argument is not read again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(text::FormatNumbered(c.pattern, c.args), c.out);
    }
}

// The separators U+202F (fr) and U+00A0 (ru) look like plain spaces in failure output.
TEST(FormatTest, NumbersFollowTheLanguage) {
    struct Case {
        int64_t value;
        const char* language;
        const char* out;
    } const cases[] = {
        {1234567, "en", "1,234,567"}, {1234567, "es", "1.234.567"},
        {1234567, "de", "1.234.567"}, {1234567, "fr", "1\u202F234\u202F567"},
        {1234567, "tr", "1.234.567"}, {1234567, "ru", "1\u00A0234\u00A0567"},
        {250, "de", "250"},           {-40, "en", "-40"},
        {1234567, "zz", "1,234,567"}, {1234567, "", "1,234,567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.value));
        EXPECT_EQ(text::FormatInteger(c.value, c.language), c.out);
    }
}

}  // namespace

namespace {

TEST(FormatTest, PercentagesAndTenthsFollowTheLanguage) {
    struct Case {
        // Whole percents for one call, a count of tenths for the other: 12345 gives 12,345% and
        // 1,234.5.
        int64_t value;
        const char* language;
        const char* percent;
        const char* tenths;
    } const cases[] = {
        {67, "en", "67%", "6.7"},       {67, "de", "67\u00A0%", "6,7"},
        {40, "es", "40\u00A0%", "4,0"}, {12345, "en", "12,345%", "1,234.5"},
        {0, "tr", "%0", "0,0"},         {5, "zz", "5%", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.value));
        EXPECT_EQ(text::FormatPercent(c.value, c.language), c.percent);
        EXPECT_EQ(text::FormatTenths(c.value, c.language), c.tenths);
    }
}

}  // namespace
