/*
 * Passes named events to two lists of sinks, provided consent is given. Record is the common path:
 * it drops the event without consent, holds it until Attach has been called, and otherwise sends
 * it at once. Attach replays what was held, and Reset returns to the state before both consent and
 * sinks.
 */
#include "services/AnalyticsController.h"

#include <algorithm>
#include <chrono>

#include "platform/services/AnalyticsSink.h"

namespace ZYR {

void AnalyticsController::Attach(AnalyticsSinks sinks) {
    _sinks = std::move(sinks);
    _attached = true;
    // The list is emptied before the replay, so it cannot change while it is walked and no event
    // is replayed twice. Each event keeps the time at which it was recorded.
    for (const Held& held : std::exchange(_held, {})) {
        const platform::AnalyticsEvent event{held.name, held.value, held.unixMillis};
        Send(_sinks.engine, event);
        if (!held.engineOnly) Send(_sinks.attribution, event);
    }
}

// Belongs after Attach, which replaces both lists; adding a sink here does not end the holding of
// events.
void AnalyticsController::AddEngineSink(platform::AnalyticsSink& sink) {
    _sinks.engine.push_back(&sink);
}

void AnalyticsController::RemoveSink(platform::AnalyticsSink& sink) {
    // Flushed while the sink still exists, since the caller may destroy it after this call.
    sink.Flush();
    for (auto* route : {&_sinks.engine, &_sinks.attribution})
        std::erase(*route, &sink);
}

void AnalyticsController::Reset() {
    // Must come before the lists are cleared, or there would be no sink left to flush.
    Flush();
    _sinks = {};
    _attached = false;
    _held.clear();
    _consent = false;
}

void AnalyticsController::Consent(bool bHasConsent) {
    _consent = bHasConsent;
    // What waited for the sinks was sent under the decision then in force.
    if (!bHasConsent) _held.clear();
}

// Also false while events are merely being held, as it asks for at least one sink.
bool AnalyticsController::AnalyticsActive() {
    return _consent && (!_sinks.engine.empty() || !_sinks.attribution.empty());
}

void AnalyticsController::CustomEvent(const std::string& name, const std::string& value,
                                      bool bImportant) {
    (void)bImportant;
    Record(false, name, value);
}

void AnalyticsController::SetCurrentScreen(const std::string& screenID) {
    Record(true, screenID, "1");
}

void AnalyticsController::SetUserProperty(const std::string& name, const std::string& property) {
    Record(true, name, property);
}

void AnalyticsController::Flush() {
    for (auto* route : {&_sinks.engine, &_sinks.attribution})
        for (platform::AnalyticsSink* sink : *route)
            sink->Flush();
}

void AnalyticsController::Record(bool engineOnly, const std::string& name,
                                 const std::string& value) {
    if (!_consent) return;
    if (!_attached) {
        // When 64 events are held, further ones are dropped, so the earliest survive.
        if (_held.size() < kMaxHeld) _held.push_back({engineOnly, name, value, NowMillis()});
        return;
    }
    // Built once, so both routes get the same time.
    const platform::AnalyticsEvent event{name, value, NowMillis()};
    Send(_sinks.engine, event);
    if (!engineOnly) Send(_sinks.attribution, event);
}

int64_t AnalyticsController::NowMillis() {
    if (_sinks.unixMillis) return _sinks.unixMillis();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AnalyticsController::Send(const std::vector<platform::AnalyticsSink*>& route,
                               const platform::AnalyticsEvent& event) {
    for (platform::AnalyticsSink* sink : route)
        sink->Record(event);
}

}  // namespace ZYR
