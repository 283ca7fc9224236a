#pragma once
// The HTTP client over libcurl's multi interface, moved on by Poll from the frame loop: no thread
// of ours, and every completion runs on the main thread inside Poll.
//
// - TLS is verified (peer and host); plain http is refused unless the host is a loopback address
//   (127.0.0.0/8, ::1, "localhost"), where the game's own server listens. No redirect is
//   followed, and only http and https are spoken.
// - Connect and total timeouts; at most maxInFlight transfers at once, the rest wait in order.
// - An answer larger than maxAnswerBytes fails with an error instead of filling the memory.
// - One log line per request: method, URL with its secrets redacted, status, milliseconds.
// - Reachability is the outcome of the last request; when nothing has been asked for a while a
//   cheap probe (a GET of probeUrl: any HTTP answer, even 401, means the network answers) renews
//   it.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/OnlineSettings.h"

namespace platform::net {

struct CurlClientSettings {
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 15;
    int maxInFlight = 4;
    std::size_t maxAnswerBytes = 32u << 20;
    // Empty: no probe (reachability is then only what requests report).
    std::string probeUrl;
    double probeIdleSeconds = 30;    // between probes while the network answers
    double probeOfflineSeconds = 2;  // between probes while it does not
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(CurlClientSettings settings = {});
    // The timeouts of the settings, and the database root's ".json" as the probe.
    static CurlClientSettings SettingsFor(const OnlineSettings& online);
    // Abandons whatever is still under way (no completion runs).
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCompletion done) override;
    void Cancel(HttpRequestId id) override;
    void CancelAll() override;
    void Poll() override;
    bool IsReachable() const override { return _reachable; }

    // Transfers under way and waiting for a slot (tests and the benchmark).
    std::size_t InFlight() const { return _active.size(); }
    std::size_t Queued() const { return _queued.size(); }
    // The most transfers that were ever under way at once.
    std::size_t PeakInFlight() const { return _peakInFlight; }
    // Why a URL may not be asked for ("" when it may).
    static std::string RefusalOf(const std::string& url);

private:
    struct Transfer;
    using Clock = std::chrono::steady_clock;

    HttpRequestId Enqueue(HttpRequest request, HttpCompletion done, bool probe);
    void StartWaiting();
    bool Start(std::unique_ptr<Transfer>& transfer);
    // Moves the transfers on and files those that ended (logged) for their completions.
    void Collect();
    void LogOutcome(const Transfer& transfer);
    void Release(Transfer& transfer);
    void MaybeProbe();

    CurlClientSettings _settings;
    void* _multi = nullptr;  // CURLM*
    std::deque<std::unique_ptr<Transfer>> _queued;
    std::vector<std::unique_ptr<Transfer>> _active;
    // Requests refused before they started: answered (with their error) at the next Poll.
    std::vector<std::unique_ptr<Transfer>> _refused;
    // Ended, their completions not yet run.
    std::deque<std::unique_ptr<Transfer>> _finished;
    HttpRequestId _nextId = 1;
    std::size_t _peakInFlight = 0;
    bool _reachable = false;
    bool _probing = false;
    Clock::time_point _lastOutcome{};
    bool _anyOutcome = false;
    uint64_t _cancelEpoch = 0;  // moves on at every CancelAll, so no stale completion runs
};

}  // namespace platform::net
