/*
 * Keeps pending notifications sorted by time, mirrors them to a JSON file and shows the due ones
 * from Poll. The constructor loads the file, drops one-off entries that are overdue and moves
 * overdue daily ones forward. Later changes to the list are saved at once, and sorted again where
 * times changed. Opened notifications and list requests are also answered from Poll, so callers
 * get those callbacks from the frame loop and not inside their own call. Ids come from one counter
 * that is stored with the list and raised past the numbers found in the file or given to
 * ContinuePast.
 */
#include "platform/services/DesktopNotifications.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// A NaN would break the ordering that Sort needs, and JSON cannot hold an infinite time. Such
// delays, like negative ones, become 0 and are due at the next Poll once started.
double SafeDelay(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// The next time a daily notification fires after `now`, within a day of it. A time far in the
// past loses the precision for whole days; it still moves on rather than firing at once.
double NextDaily(double fireAt, double now) {
    const double day = LocalNotificationService::kSecondsPerDay;
    if (fireAt > now) return fireAt;
    // Whole days are added, so the time of day is kept: 2.5 days late gives floor(2.5) + 1 = 3
    // days, half a day from now. Exactly on time gives one full day, never the same moment again.
    const double next = fireAt + (std::floor((now - fireAt) / day) + 1) * day;
    if (next > now && next <= now + day) return next;
    const double intoDay = std::fmod(now - fireAt, day);
    // The remainder gives the way to the next daily time; if it is unusable, a full day is taken.
    // Either way the step is more than zero and at most one day.
    return now + (std::isfinite(intoDay) && intoDay >= 0 && intoDay < day ? day - intoDay : day);
}

constexpr long long kMaxId = std::numeric_limits<long long>::max();

// The numeric value of an id handed out, or 0 for one of another form.
long long IdNumber(std::string_view id) {
    long long value = 0;
    // The whole text must be a number: "12" gives 12, while "12x", "-3" and an empty id give 0. As
    // the counter is at least 1, a 0 never moves it. A number too large counts as the largest id.
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error == std::errc::result_out_of_range) return kMaxId;
    return error == std::errc() && end == id.data() + id.size() && value > 0 ? value : 0;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

DesktopNotifications::DesktopNotifications(DataFolder& data,
                                           std::unique_ptr<NotificationDisplay> display, Clock now)
    : _data(data), _display(std::move(display)), _now(now ? std::move(now) : Clock(SystemNow)) {
    // Load compares times with the clock, so it runs in the body, after _now has been set.
    Load();
}

double DesktopNotifications::SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Until this is called, Poll leaves due notifications pending; opened ones and list requests are
// handled regardless.
void DesktopNotifications::Start() {
    if (_started) return;
    _started = true;
    Log::Info(
        std::string("notifications: started, ") +
        (_display ? "delivered to the desktop" : "no desktop notification service, only logged"));
}

std::string DesktopNotifications::ScheduleOnce(std::string_view title, std::string_view body,
                                               double delaySeconds) {
    return Add(title, body, delaySeconds, false);
}

std::string DesktopNotifications::ScheduleDaily(std::string_view title, std::string_view body,
                                                double delaySeconds) {
    return Add(title, body, delaySeconds, true);
}

std::string DesktopNotifications::Add(std::string_view title, std::string_view body,
                                      double delaySeconds, bool daily) {
    LocalNotification n;
    if (_nextId == kMaxId) Log::Error("notifications: ids are used up; the last one is reused");
    n.id = std::to_string(_nextId);
    // Saved below together with the entry, so the id is not given out again after a restart, even
    // when the entry is long gone. Saturating avoids signed overflow, which is undefined.
    _nextId = SaturatingAdd(_nextId, 1LL);
    n.title = title;
    n.body = body;
    n.fireAt = _now() + SafeDelay(delaySeconds);
    n.daily = daily;
    // Copied before the entry is moved into the list, which may leave n.id empty.
    std::string id = n.id;
    _pending.push_back(std::move(n));
    Sort();
    Save();
    return id;
}

void DesktopNotifications::ContinuePast(const std::vector<std::string>& idsInUse) {
    const long long before = _nextId;
    for (const std::string& id : idsInUse) {
        const long long number = IdNumber(id);
        // With the counter at 4 and the ids "2", "9" and "x" in use, new ids continue from 10. The
        // counter is never lowered.
        if (number >= _nextId) _nextId = SaturatingAdd(number, 1LL);
    }
    if (_nextId != before) {
        Log::Info("notifications: new ids continue from " + std::to_string(_nextId) +
                  ", past the ones still in use");
        Save();
    }
}

void DesktopNotifications::Cancel(std::string_view id) {
    if (id.empty()) return;
    const auto before = _pending.size();
    std::erase_if(_pending, [&](const LocalNotification& n) { return n.id == id; });
    // An id that is unknown or already delivered changes nothing, so the file is not written.
    if (_pending.size() != before) Save();
}

void DesktopNotifications::CancelAll() {
    _pending.clear();
    Save();
}

void DesktopNotifications::ListPending(
    std::function<void(const std::vector<LocalNotification>&)> done) {
    // An empty function is dropped here because calling it in Poll would throw.
    if (done) _listRequests.push_back(std::move(done));
}

void DesktopNotifications::ClearDelivered() {
    _delivered.clear();
    if (_display) _display->Clear();
}

void DesktopNotifications::Poll() {
    // The list is sorted, so looking at the first entry is enough to know whether anything is due.
    // This keeps an idle frame cheap.
    if (_started && !_pending.empty() && _pending.front().fireAt <= _now()) {
        const double now = _now();
        std::vector<LocalNotification> due;
        for (auto it = _pending.begin(); it != _pending.end();) {
            if (it->fireAt > now) {
                ++it;
                continue;
            }
            // Copied before the time moves on or the entry is erased. A daily one that missed
            // several days is delivered once, not once for each day.
            due.push_back(*it);
            if (it->daily) {
                it->fireAt = NextDaily(it->fireAt, now);
                ++it;
            } else {
                it = _pending.erase(it);
            }
        }
        Sort();
        // Saved before the display runs, so a crash there cannot deliver the same one twice.
        Save();
        for (const auto& n : due)
            Deliver(n);
    }
    if (_display) {
        std::vector<std::string> opened;
        // Ids are collected first and reported after the display has returned, so a listener that
        // calls back into this object does not reach the display in the middle of its Poll.
        _display->Poll([&](const std::string& id) { opened.push_back(id); });
        for (const auto& id : opened)
            localNotificationOpened.Invoke(OpenedNotification{id, "", appInForeground});
    }
    if (!_listRequests.empty()) {
        // Taken out before the calls: a callback may call ListPending again, which would otherwise
        // grow the vector being walked. Such a request is answered by the next Poll. The clear is
        // needed because a moved-from vector has no specified content.
        auto requests = std::move(_listRequests);
        _listRequests.clear();
        for (auto& done : requests)
            done(_pending);
    }
}

void DesktopNotifications::Deliver(const LocalNotification& n) {
    if (_display && _display->Show(n.id, n.title, n.body)) {
        Log::Info("notifications: delivered " + Quoted(n.title));
        _delivered.push_back(n.id);
        return;
    }
    Log::Info("notifications: " + Quoted(n.title) + " " + Quoted(n.body) +
              (_display ? " (the desktop did not take it)" : ""));
    // Counted as delivered even when it was only logged or the display refused it; it is not tried
    // again.
    _delivered.push_back(n.id);
}

void DesktopNotifications::Sort() {
    // Stable, so notifications due at the same time keep their order in the list.
    std::stable_sort(_pending.begin(), _pending.end(),
                     [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
}

void DesktopNotifications::Load() {
    std::string problem;
    // No text with a problem means the file exists but could not be read; it then takes the same
    // path as damaged content below.
    const auto text = _data.ReadText(kFileName, &problem);
    if (!text && problem.empty()) return;  // no file yet
    Json doc;
    if (text) {
        // Checked before anything is built: too deep a document would overflow the stack.
        problem = json::CheckLimits(*text);
        if (problem.empty()) {
            doc = Json::parse(*text, nullptr, false);
            if (doc.is_discarded()) {
                problem = "not valid JSON (damaged or cut short)";
            } else if (!doc.is_object()) {
                problem = "not a JSON object";
            }
        }
    }
    if (!problem.empty()) {
        // Kept aside for a look, never overwritten: the next save starts a fresh file.
        const auto aside = _data.MoveAside(kFileName);
        Log::Error("notifications: " + (_data.Root() / kFileName).string() + " is not readable (" +
                   problem + ")" +
                   (aside ? "; set aside as " + aside->string()
                          : std::string("; it could not be set aside")));
        // The list stays empty and the counter stays at 1, which is why ContinuePast has to raise
        // it past ids held elsewhere.
        return;
    }
    if (auto next = doc.find("nextId"); next != doc.end() && next->is_number()) {
        // The library counts unsigned numbers as integers too, so they are excluded here and
        // checked against the limit below. Examples: -5 becomes 1, 7 stays 7, 12.7 becomes 12 and
        // 1e30 becomes the largest id. The bound for floats lies just under the largest long long,
        // as converting a value beyond it is undefined.
        if (next->is_number_integer() && !next->is_number_unsigned()) {
            _nextId = std::max(1LL, next->get<long long>());
        } else if (next->is_number_unsigned() && next->get<unsigned long long>() <= kMaxId) {
            _nextId = std::max(1LL, static_cast<long long>(next->get<unsigned long long>()));
        } else if (next->is_number_float() && next->get<double>() < 9.2e18) {
            _nextId = std::max(1LL, static_cast<long long>(std::max(1.0, next->get<double>())));
        } else {
            Log::Warning("notifications: \"nextId\" " + next->dump() +
                         " is out of range; read as the largest id");
            _nextId = kMaxId;
        }
    }
    int skipped = 0;
    if (auto pending = doc.find("pending"); pending != doc.end() && pending->is_array()) {
        for (const auto& e : *pending) {
            // Ids are never handed out twice, even when the counter in the file was lost or
            // the entry itself cannot be used: the profile may still hold it.
            if (e.is_object() && e.contains("id") && e["id"].is_string()) {
                const long long numeric = IdNumber(e["id"].get_ref<const std::string&>());
                if (numeric >= _nextId) _nextId = SaturatingAdd(numeric, 1LL);
            }
            const bool ok = e.is_object() && e.contains("id") && e["id"].is_string() &&
                            !e["id"].get<std::string>().empty() && e.contains("fireAt") &&
                            e["fireAt"].is_number() && std::isfinite(e["fireAt"].get<double>());
            if (!ok) {
                ++skipped;
                continue;
            }
            LocalNotification n;
            n.id = e["id"].get<std::string>();
            n.fireAt = e["fireAt"].get<double>();
            // A missing or mistyped title, body or daily flag keeps its default; just the id and
            // the time are required.
            if (auto t = e.find("title"); t != e.end() && t->is_string()) n.title = *t;
            if (auto b = e.find("body"); b != e.end() && b->is_string()) n.body = *b;
            if (auto d = e.find("daily"); d != e.end() && d->is_boolean()) n.daily = *d;
            _pending.push_back(std::move(n));
        }
    }
    if (skipped > 0)
        Log::Warning("notifications: skipped " + std::to_string(skipped) +
                     " unreadable entries in " + std::string(kFileName));

    const double now = _now();
    const auto before = _pending.size();
    std::erase_if(_pending, [&](const LocalNotification& n) {
        if (n.daily || n.fireAt > now) return false;
        Log::Info("notifications: " + Quoted(n.title) + " came due while the game was closed");
        return true;
    });
    bool moved = false;
    for (auto& n : _pending) {
        // One-off entries still here lie in the future and come back unchanged, so this moves
        // overdue daily ones alone.
        const double next = NextDaily(n.fireAt, now);
        moved = moved || next != n.fireAt;
        n.fireAt = next;
    }
    Sort();
    if (moved || skipped > 0 || _pending.size() != before) Save();
}

// Writes the full state each time. After a failed write the list in memory stays valid, and the
// next change tries again with everything.
void DesktopNotifications::Save() {
    Json pending = Json::array();
    for (const auto& n : _pending) {
        pending.push_back(Json{{"id", n.id},
                               {"title", n.title},
                               {"body", n.body},
                               {"fireAt", n.fireAt},
                               {"daily", n.daily}});
    }
    const Json doc{{"nextId", _nextId}, {"pending", std::move(pending)}};
    // Invalid UTF-8 in a text is replaced rather than making the whole file unwritable.
    if (!_data.WriteTextAtomic(kFileName, doc.dump(2, ' ', false, Json::error_handler_t::replace)))
        Log::Error("notifications: the pending notifications could not be saved");
}

}  // namespace platform
