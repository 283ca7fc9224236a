#include "framework/profile/TimeController.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace ZYR {
namespace {

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochOffsetSeconds = 62'135'596'800;

platform::FrameClock* EngineClock(platform::FrameClock* own) {
    if (own) return own;
    if (platform::Engine* engine = platform::Engine::Current()) return &engine->Clock();
    return nullptr;
}

// Whole milliseconds, half away from zero, kept far inside the int64 range so that no later
// product overflows: a remaining time of ten thousand years is already nonsense.
int64_t RoundToMilliseconds(double seconds) {
    constexpr double kLimit = 1e15;
    const double ms = seconds * 1000.0;
    if (!(ms < kLimit)) return static_cast<int64_t>(kLimit);
    if (!(ms > -kLimit)) return static_cast<int64_t>(-kLimit);
    return std::llround(ms);
}

std::string TwoDigits(int64_t n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(n));
    return buffer;
}

// A whole float in at least `digits` digits, as the custom numeric formats "0", "00", "000",
// "#0" and "#00" write it.
std::string Digits(float value, int digits) {
    const double v = value;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.0f", digits, std::fabs(v));
    return (v < 0 ? "-" : "") + std::string(buffer);
}

struct Pattern {
    std::string_view format;
    bool minutes;        // the first field is minutes (else seconds)
    int firstDigits;     // of the first field
    int secondsDigits;   // of the seconds field, when minutes lead; 0 without one
    int fractionDigits;  // 0 without a fraction field
};

constexpr Pattern kPatterns[] = {
    {"00.0", false, 2, 0, 1},     {"00.00", false, 2, 0, 2},   {"00.000", false, 2, 0, 3},
    {"#0.0", false, 1, 0, 1},     {"#00.000", false, 2, 0, 3}, {"#0:00", true, 1, 2, 0},
    {"#00:00", true, 2, 2, 0},    {"0:00.0", true, 1, 2, 1},   {"0:00.00", true, 1, 2, 2},
    {"0:00.000", true, 1, 2, 3},  {"#0:00.0", true, 1, 2, 1},  {"#0:00.00", true, 1, 2, 2},
    {"#0:00.000", true, 1, 2, 3},
};

}  // namespace

void TimeController::Init(platform::FrameClock& clock) {
    _clock = &clock;
}

void TimeController::Reset() {
    bPaused = false;
    TimeDilation = 1;
    _clock = nullptr;
    _now = nullptr;
}

float TimeController::DeltaTime() {
    if (bPaused) return 0;
    const platform::FrameClock* clock = EngineClock(_clock);
    return clock ? TimeDilation * clock->DeltaTime() : 0.0f;
}

void TimeController::SetPause(bool bPause) {
    bPaused = bPause;
    if (platform::FrameClock* clock = EngineClock(_clock)) {
        clock->SetTimeScale(bPause ? 0.0f : 1.0f);
    } else {
        platform::Log::Warning(
            "ZYR. TimeController has no engine clock; only its own pause flag "
            "was set.");
    }
}

void TimeController::SetNowSource(std::function<int64_t()> ticks) {
    _now = std::move(ticks);
}

int64_t TimeController::SystemNowTicks() {
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Local time, not UTC: stored dates follow the device's clock and zone.
    const int64_t offset = static_cast<int64_t>(local.tm_gmtoff);
    return unixTicks + (kEpochOffsetSeconds + offset) * kTicksPerSecond;
}

int64_t TimeController::NowTicks() {
    return _now ? _now() : SystemNowTicks();
}

double TimeController::NowSec() {
    return GetTimeInSecFromTicks(NowTicks());
}

double TimeController::GetTimeInSecFromTicks(int64_t ticks) {
    // Whole seconds and the rest apart: today's tick counts have more digits than a double
    // holds, and dividing them whole would lose the fraction's last digits.
    return static_cast<double>(ticks / kTicksPerSecond) +
           static_cast<double>(ticks % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

double TimeController::GetTimeInMinFromTicks(int64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(60 * kTicksPerSecond);
}

double TimeController::GetTimeInMin(double sec) {
    return static_cast<double>(RoundToMilliseconds(sec)) / 60'000.0;
}

std::string TimeController::GetTimeDisplay(double seconds, bool bFullFormat) {
    // Written this way round so that NaN also reads as run out.
    if (!(seconds > 0)) return bFullFormat ? "00:00:00" : "00:00";
    const int64_t total = RoundToMilliseconds(seconds) / 1000;
    const int64_t days = total / 86'400;
    const int64_t hours = total / 3'600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t secs = total % 60;
    if (days >= 1) {
        if (days > 360) {
            const auto years = static_cast<int64_t>(std::ceil(static_cast<float>(days) / 360.0f));
            return TwoDigits(years) + (years > 1 ? " years" : " year");
        }
        return TwoDigits(days) + (days > 1 ? " days" : " day");
    }
    if (hours > 0 || bFullFormat)
        return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::string TimeController::FloatToTime(float toConvert, std::string_view format) {
    const Pattern* pattern = nullptr;
    for (const Pattern& p : kPatterns) {
        if (p.format == format) pattern = &p;
    }
    if (!pattern || !std::isfinite(toConvert)) return "error";

    const float t = toConvert;
    const float m = std::floor(t / 60.0f);
    const float s = std::fmod(std::floor(t), 60.0f);
    const auto fraction = [t](int digits) {
        const float k = digits == 1 ? 10.0f : digits == 2 ? 100.0f : 1000.0f;
        return std::floor(std::fmod(t * k, k));
    };

    std::string text;
    if (pattern->minutes) {
        text = Digits(m, pattern->firstDigits) + ":" + Digits(s, pattern->secondsDigits);
        if (pattern->fractionDigits > 0)
            text += "." + Digits(fraction(pattern->fractionDigits), pattern->fractionDigits);
    } else {
        // These patterns part seconds and fraction with a colon, as the game always showed them.
        text = Digits(s, pattern->firstDigits) + ":" +
               Digits(fraction(pattern->fractionDigits), pattern->fractionDigits);
    }
    return text;
}

}  // namespace ZYR
