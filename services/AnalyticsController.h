#pragma once
// The game's one door to analytics: every part of the game reports what the player does as a
// named event with one text value. An event goes to two routes: the game's own record (the
// "engine" route) and the attribution record; screens and user properties go to the first only.
// Each route is a list of sinks (platform/services: JSON lines in the data folder, and an
// optional HTTP endpoint).
//
// Nothing is recorded while the player's consent is refused or not yet given (Consent), nor
// before sinks are attached. Events carry only the name and value their sender gives; senders
// pass no nickname, token or other personal text.
//
// Everything is static and runs on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class AnalyticsSink;
struct AnalyticsEvent;
}  // namespace platform

namespace ZYR {

struct AnalyticsSinks {
    std::vector<platform::AnalyticsSink*> engine;
    std::vector<platform::AnalyticsSink*> attribution;
    // Milliseconds since 1970 for the events' time; the system clock when empty.
    std::function<int64_t()> unixMillis;
};

class AnalyticsController {
public:
    // Hands the facade its sinks; they must outlive every later call (or be dropped by Reset or
    // RemoveSink). Events sent before the first sinks came are held (a few dozen at most) and
    // handed to them now.
    static void Attach(AnalyticsSinks sinks);
    // One more sink on the engine route (the HTTP endpoint, made once the network is up), and
    // taking one away before it is destroyed.
    static void AddEngineSink(platform::AnalyticsSink& sink);
    static void RemoveSink(platform::AnalyticsSink& sink);
    // Flushes and forgets the sinks and the consent.
    static void Reset();

    // Without effect: the sinks are ready when attached. The services boot calls it.
    static void Init() {}
    // The player's analytics decision; false (and no decision) records nothing.
    static void Consent(bool bHasConsent);
    // Whether events are recorded now.
    static bool AnalyticsActive();

    // One event to both routes. `bImportant` changes nothing.
    static void CustomEvent(const std::string& name, const std::string& value,
                            bool bImportant = false);
    // The screen shown, to the engine route only, as the event `screenID` with the value "1".
    static void SetCurrentScreen(const std::string& screenID);
    // A property of the player, to the engine route only, as the event `name` with `property`.
    static void SetUserProperty(const std::string& name, const std::string& property);

    // Writes out what the sinks hold: every few seconds, at a pause and at quit.
    static void Flush();

private:
    static void Send(const std::vector<platform::AnalyticsSink*>& route,
                     const platform::AnalyticsEvent& event);

    struct Held {
        bool engineOnly;
        std::string name, value;
        int64_t unixMillis;
    };
    static void Record(bool engineOnly, const std::string& name, const std::string& value);
    static int64_t NowMillis();

    static constexpr size_t kMaxHeld = 64;
    static inline AnalyticsSinks _sinks;
    static inline bool _attached = false;
    static inline std::vector<Held> _held;
    static inline bool _consent = false;
};

}  // namespace ZYR
