/*
 * Checks Evaluate, which maps progress from 0 to 1 onto an easing curve, in two ways. A
 * parameterized test compares each curve with a table of known values and checks its ends. A
 * second test needs no table: it checks that the In, Out and InOut forms of a family are mirror
 * images of one another, over a finer grid.
 */
#include "platform/core/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The points lie evenly about 0.5 and include both quarters, where an In curve and its Out
// counterpart differ clearly: InQuad gives 0.0625 at 0.25 and OutQuad 0.4375.
constexpr std::array<float, 5> kPoints = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// One row of the table and the parameter of one test. The name also becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct Curve {
    Ease ease;
    const char* name;
    std::array<float, 5> at;  // the standard curve's values at kPoints
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Curve. Failures
// then print the curve's name instead of its raw bytes.
void PrintTo(const Curve& c, std::ostream* out) {
    *out << c.name;
}

// The standard easing curves, worked out on their own; a curve swapped for another (InQuad
// computed as OutQuad) or given the wrong constant misses its row.
const std::vector<Curve> kCurves = {
    {Ease::Linear, "Linear", {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
    {Ease::InQuad, "InQuad", {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {Ease::OutQuad, "OutQuad", {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {Ease::InOutQuad, "InOutQuad", {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {Ease::InCubic, "InCubic", {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {Ease::OutCubic, "OutCubic", {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {Ease::InOutCubic, "InOutCubic", {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {Ease::InSine, "InSine", {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {Ease::OutSine, "OutSine", {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {Ease::InOutSine, "InOutSine", {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {Ease::InExpo, "InExpo", {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {Ease::OutExpo, "OutExpo", {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {Ease::InOutExpo, "InOutExpo", {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {Ease::InBack, "InBack", {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {Ease::OutBack, "OutBack", {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, "InOutBack", {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {Ease::InBounce, "InBounce", {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {Ease::OutBounce, "OutBounce", {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {Ease::InOutBounce, "InOutBounce", {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
};

class EasingCurveTest : public ::testing::TestWithParam<Curve> {};

// The table is rounded to six decimals and Evaluate works in floats, hence the small tolerance.
TEST_P(EasingCurveTest, MatchesTheStandardCurveAndItsEnds) {
    const Curve& c = GetParam();
    for (size_t i = 0; i < kPoints.size(); ++i)
        EXPECT_NEAR(Evaluate(c.ease, kPoints[i]), c.at[i], 2e-5) << "at t = " << kPoints[i];
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-5);
    // Progress outside [0, 1] holds at the ends.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), Evaluate(c.ease, 0));
    // Compared with Evaluate's own end value, not with 1, because the end itself is only required
    // to be within 1e-5.
    EXPECT_EQ(Evaluate(c.ease, 1.5f), Evaluate(c.ease, 1));
}

INSTANTIATE_TEST_SUITE_P(EveryCurve, EasingCurveTest, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

struct Family {
    Ease in, out, inOut;
    // Back is the exception by the table itself: InOutBack at 0.25 is -0.099682, but half of
    // InBack at 0.5 is -0.043849. For Quad both sides are 0.125.
    bool inOutHalvesIn;  // InOut is In squeezed into the first half (all but Back)
};

// Out is In turned by half a turn: OutQuad(0.25) = 1 - InQuad(0.75) = 1 - 0.5625 = 0.4375. InOut
// turned the same way gives itself, so it passes through 0.5 at the middle.
TEST(EasingTest, OutMirrorsInAndInOutIsPointSymmetric) {
    const std::vector<Family> families = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        // Counting in whole steps makes t land on 0, 0.5 and 1 exactly, with no error building up
        // from repeated adding.
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20;
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5) << "t = " << t;
            EXPECT_NEAR(Evaluate(f.inOut, 1 - t), 1 - Evaluate(f.inOut, t), 1e-5) << "t = " << t;
            if (f.inOutHalvesIn && t <= 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-5) << "t = " << t;
            }
        }
    }
}

}  // namespace
