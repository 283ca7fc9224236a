#pragma once
// The framework's clock. Two kinds of time meet here:
// - the wall clock every stored date is written in: local time as 100-ns ticks, or as seconds
//   with fraction, since 0001-01-01 00:00:00 (proleptic Gregorian). It follows the device's
//   zone and clock, so a zone change or a clock set by hand moves every stored timer alike;
// - the frame delta of the engine, pausable and dilatable, for the movement effects.
// It also writes remaining times and stopwatch values as the texts the interface shows.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class FrameClock;
}

namespace ZYR {

class TimeController {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    static inline bool bPaused = false;
    static inline float TimeDilation = 1;

    // The engine clock whose delta DeltaTime reads and whose time scale SetPause sets. Without
    // one, the current engine's clock is used; with no engine at all DeltaTime is 0. The clock
    // must outlive its use here, or be dropped with Reset.
    static void Init(platform::FrameClock& clock);
    // Back to the start: not paused, dilation 1, no clock of its own, the system's wall clock.
    static void Reset();

    static bool Paused() { return bPaused; }
    // 0 while paused; else TimeDilation times the engine's scaled frame delta.
    static float DeltaTime();
    // Pausing also stops the engine's scaled time (time scale 0); resuming sets it back to 1.
    static void SetPause(bool bPause);

    // Where the wall clock comes from: a function giving local ticks since 0001-01-01. An empty
    // function restores the system clock. Tests set the clock through this.
    static void SetNowSource(std::function<int64_t()> ticks);
    static int64_t NowTicks();
    static double NowSec();
    // The system's local wall clock, whatever source is set.
    static int64_t SystemNowTicks();

    static double GetTimeInSecFromTicks(int64_t ticks);
    static double GetTimeInMinFromTicks(int64_t ticks);
    // Minutes, after rounding the seconds to whole milliseconds.
    static double GetTimeInMin(double sec);

    // A remaining time: "00:00" (or "00:00:00" in full format) once run out; whole days as
    // "01 day", "02 days"; beyond 360 days, whole 360-day years rounded up ("02 years");
    // else "hh:mm:ss" when there are hours or in full format, "mm:ss" otherwise.
    static std::string GetTimeDisplay(double seconds, bool bFullFormat);
    // A stopwatch text of seconds in one of the fixed patterns ("#0:00", "0:00.00", ...);
    // "error" for any other format and for a value that is not a number.
    static std::string FloatToTime(float toConvert, std::string_view format);

private:
    static inline platform::FrameClock* _clock = nullptr;
    static inline std::function<int64_t()> _now;
};

}  // namespace ZYR
