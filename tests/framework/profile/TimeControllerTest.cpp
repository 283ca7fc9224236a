/*
 * Checks TimeController's time texts, its conversions from ticks to seconds and minutes, its wall
 * clock, and how pausing acts on engine time. The formatting and conversion functions work on
 * their arguments alone. The now source, the dilation, the pause and the clock given to Init are
 * static state shared by the whole process.
 */
#include "framework/profile/TimeController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "platform/scene/Engine.h"

using ZYR::TimeController;

namespace {

// Resets on both sides of a test, so neither an earlier test's state nor this one's leaks through.
class TimeControllerTest : public ::testing::Test {
protected:
    TimeControllerTest() { TimeController::Reset(); }
    ~TimeControllerTest() override { TimeController::Reset(); }
};

TEST_F(TimeControllerTest, RemainingTimesReadAsTheInterfaceShowsThem) {
    struct Case {
        double seconds;
        bool full;
        const char* text;
    };
    for (const Case c : {
             // Zero, negative and NaN all read as no time left; the flag decides whether the hours
             // are shown below one hour.
             Case{0, false, "00:00"},
             Case{-5, true, "00:00:00"},
             Case{std::nan(""), false, "00:00"},
             Case{59, false, "00:59"},
             Case{59, true, "00:00:59"},
             Case{59.9996, false, "01:00"},
             Case{3'725, false, "01:02:05"},
             Case{3'599, true, "00:59:59"},
             Case{86'399.9994, false, "23:59:59"},
             Case{86'399.9996, false, "01 day"},
             Case{90'000, true, "01 day"},
             Case{200'000, false, "02 days"},
             Case{360 * 86'400.0, false, "360 days"},
             Case{361 * 86'400.0, false, "02 years"},
         }) {
        // Seconds are rounded to whole milliseconds before they are split: 59.9996 becomes 60.000
        // and reads 01:00, while 86'399.9994 becomes 86'399.999 and stays below a day. From one
        // day on only whole days are shown, so 200'000 s, about 2.3 days, reads 02 days.
        EXPECT_EQ(TimeController::GetTimeDisplay(c.seconds, c.full), c.text) << c.seconds;
    }
    // The number is far beyond any integer type, so just the unit is compared; " years" is six
    // characters long.
    const std::string absurd = TimeController::GetTimeDisplay(1e300, false);
    EXPECT_EQ(absurd.substr(absurd.size() - 6), " years") << absurd;
}

TEST_F(TimeControllerTest, StopwatchTextsFollowTheirPatterns) {
    struct Case {
        float t;
        const char* format;
        const char* text;
    };
    // Fractions are cut, not rounded: 75.25 shows 2 tenths. Patterns without minutes drop them,
    // leaving 15 of 75 s, and put a colon before the fraction although the pattern has a dot.
    // Minutes do not roll over into hours, so 3'600.5 reads 60:00.5. An unknown pattern or an
    // infinite time gives "error".
    for (const Case c : {
             Case{75.25f, "00.0", "15:2"},
             Case{75.25f, "00.00", "15:25"},
             Case{75.25f, "00.000", "15:250"},
             Case{5.5f, "#0.0", "5:5"},
             Case{5.5f, "#00.000", "05:500"},
             Case{605, "#0:00", "10:05"},
             Case{65, "#00:00", "01:05"},
             Case{75.25f, "0:00.0", "1:15.2"},
             Case{75.25f, "0:00.00", "1:15.25"},
             Case{75.25f, "0:00.000", "1:15.250"},
             Case{3'600.5f, "#0:00.0", "60:00.5"},
             Case{0.75f, "#0:00.00", "0:00.75"},
             Case{0.125f, "#0:00.000", "0:00.125"},
             Case{1, "mm:ss", "error"},
             Case{1, "", "error"},
             Case{std::numeric_limits<float>::infinity(), "#0:00", "error"},
         }) {
        EXPECT_EQ(TimeController::FloatToTime(c.t, c.format), c.text) << c.format << " " << c.t;
    }
}

TEST_F(TimeControllerTest, ClockSecondsAreTicksSinceTheFirstDayOfYearOne) {
    // A second has 10'000'000 ticks, so 15'000'000 make 1.5 s and 900'000'000 make 90 s, or 1.5
    // minutes.
    EXPECT_DOUBLE_EQ(TimeController::GetTimeInSecFromTicks(15'000'000), 1.5);
    EXPECT_DOUBLE_EQ(TimeController::GetTimeInMinFromTicks(900'000'000), 1.5);
    EXPECT_DOUBLE_EQ(TimeController::GetTimeInMin(90.0004), 1.5) << "whole milliseconds first";
    EXPECT_DOUBLE_EQ(TimeController::GetTimeInMin(90.0006), 90.001 / 60);

    // Divided by 10'000'000 this is 63'850'000'000.25 s; the quarter is exact in a double even at
    // this size.
    TimeController::SetNowSource([] { return int64_t{638'500'000'002'500'000}; });
    EXPECT_DOUBLE_EQ(TimeController::NowSec(), 63'850'000'000.25);
    // A null source brings the system clock back, which is long past the fixed moment.
    TimeController::SetNowSource(nullptr);
    EXPECT_NE(TimeController::NowTicks(), int64_t{638'500'000'002'500'000});
}

TEST_F(TimeControllerTest, TheSystemClockIsLocalTimeCountedFromYearOne) {
    using namespace std::chrono;
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards saved serves
    // just to tell set from unset.
    const std::string previous = saved ? saved : "";
    // POSIX zone strings count westward, so XYZ-3 is three hours ahead of UTC and ABC+5 five hours
    // behind.
    for (auto [zone, offset] : {std::pair{"UTC0", 0}, {"XYZ-3", 3 * 3600}, {"ABC+5", -5 * 3600}}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ.
        tzset();
        // In days first: nanoseconds since year one do not fit the system clock's count.
        const auto unixEpoch = sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1};
        // The days from year one to 1970 number 719'162, or 62'135'596'800 s; the time since 1970
        // and the zone's offset are added to that.
        const double expected = duration<double>(unixEpoch).count() +
                                duration<double>(system_clock::now().time_since_epoch()).count() +
                                offset;
        // Two reads of the clock a moment apart, nothing more.
        EXPECT_NEAR(TimeController::NowSec(), expected, 2.0);
    }
    // TZ belongs to the whole process, so later tests would see the last zone. An unset variable
    // is unset again, since an empty one can mean a different zone.
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(TimeControllerTest, PausingStopsTheDeltaAndTheEngineTime) {
    platform::Engine engine;
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 0.25f) << "the current engine, without Init";
    TimeController::TimeDilation = 2;
    // The dilation multiplies the engine's delta: 2 times 0.25.
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 0.5f);

    TimeController::SetPause(true);
    EXPECT_TRUE(TimeController::Paused());
    EXPECT_EQ(TimeController::DeltaTime(), 0);
    const double before = engine.Clock().Time();
    engine.Run(10, 0.25f);
    EXPECT_EQ(engine.Clock().Time(), before);

    TimeController::SetPause(false);
    engine.Tick(0.25f);
    // The dilation is still 2, yet the engine clock gains a plain 0.25: dilation affects
    // DeltaTime, while the pause acts on the clock itself.
    EXPECT_EQ(engine.Clock().Time(), before + 0.25);

    platform::FrameClock own;
    TimeController::Init(own);
    TimeController::SetPause(true);
    EXPECT_EQ(own.TimeScale(), 0);
    EXPECT_EQ(engine.Clock().TimeScale(), 1) << "the clock given at Init, not the engine's";
}

}  // namespace
