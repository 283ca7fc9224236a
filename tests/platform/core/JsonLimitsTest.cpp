/*
 * Checks the scan that refuses JSON text that is too long or too deeply nested. CheckLimits
 * returns an empty string when the text passes and the reason when it does not. It only measures,
 * so text that is not valid JSON can pass too.
 */
#include "platform/core/JsonLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::json::CheckLimits;
using platform::json::Limits;

struct LimitCase {
    const char* name;
    std::string text;
    bool accepted;
};

class JsonLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(JsonLimitsTest, TextsWithinTheLimitsPassAndOthersSayWhy) {
    const LimitCase& c = GetParam();
    // At most 64 bytes and three levels, small enough for short cases to cross.
    const std::string why = CheckLimits(c.text, Limits{64, 3});
    EXPECT_EQ(why.empty(), c.accepted) << why;
}

// In "]]]][[[[" the closing brackets must not bring the depth below zero, or the four opening ones
// would only climb back to 0. Held at zero, they reach 4 and are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLimitsTest,
    ::testing::Values(LimitCase{"ThreeLevels", R"({"a":[{"b":1}]})", true},
                      LimitCase{"FourLevels", R"({"a":[{"b":[1]}]})", false},
                      LimitCase{"BracketsInAStringDoNotCount", R"(["[[[[{{{{"])", true},
                      LimitCase{"AnEscapedQuoteKeepsTheStringOpen", R"(["\"[[[[[[", 1])", true},
                      LimitCase{"ClosingBracketsBeforeOpeningOnesDoNotGoNegative", R"(]]]][[[[)",
                                false},
                      LimitCase{"TooLarge", std::string(65, ' '), false},
                      LimitCase{"Empty", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonLimits, AHundredThousandLevelsAreRefusedWithoutRecursion) {
    // A check that called itself for each bracket could run out of stack on this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(CheckLimits(deep), "nested deeper than 64 levels");
}

}  // namespace
