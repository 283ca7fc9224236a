/*
 * Runs HTTP requests side by side on one curl multi handle, moved on by Poll with no thread of its
 * own. Send checks the URL and puts a Transfer in the queued or the refused list; Poll starts
 * queued ones up to the limit, collects those that ended and runs their completions. A Transfer
 * belongs to one list at a time, and curl holds raw pointers into it while it is active. When
 * idle, Poll may send a probe to learn whether the network is there. The lists have no lock, so
 * calls must come from one thread.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/net/UrlRedaction.h"

namespace platform::net {
namespace {

bool IsLoopbackHost(std::string host) {
    if (host.size() > 1 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 in dotted form: four numbers, the first 127.
    int parts = 0, value = -1;
    bool first127 = false;
    // Runs one step past the end, so that the last number is closed just as a dot closes the
    // others.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0) first127 = value == 127;
            ++parts;
            value = -1;
        } else if (host[i] >= '0' && host[i] <= '9') {
            value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
            // Checked at each digit, so a long run of digits cannot overflow `value`.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first127;
}

// curl's global setup is shared by the whole process, so several clients must not repeat it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    // Rounds to the nearest: 2.5 s gives 2500. Anything under half a millisecond gives 0, which
    // curl takes as its default timeout.
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

}  // namespace

// One request with all that curl needs while it runs. curl keeps the address of the struct and of
// its error buffer, so the lists hold it by unique_ptr: moving the pointer from list to list
// leaves the struct in place.
struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCompletion done;
    bool probe = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    bool overCap = false;
    std::size_t cap = 0;
    char error[CURL_ERROR_SIZE] = {};
    std::string refusal;  // set for a request refused before it started
    HttpResponse response;
    Clock::time_point started{};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Catches answers that announce no length. With a cap of 1000 and 900 bytes held, a piece
        // of 200 is refused whole.
        if (t->answer.size() + bytes > t->cap) {
            t->overCap = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->answer.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(CurlClientSettings settings) : _settings(std::move(settings)) {
    GlobalInit();
    _multi = curl_multi_init();
    // With a limit of zero no queued request would ever start.
    if (_settings.maxInFlight < 1) _settings.maxInFlight = 1;
}

CurlClientSettings CurlHttpClient::SettingsFor(const OnlineSettings& online) {
    CurlClientSettings s;
    s.connectTimeoutSeconds = online.connectTimeoutSeconds;
    s.timeoutSeconds = online.timeoutSeconds;
    s.probeUrl = online.databaseRoot + ".json";
    return s;
}

CurlHttpClient::~CurlHttpClient() {
    // Transfers must leave the multi handle before it is cleaned up. Completions still waiting are
    // dropped, not called.
    CancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

std::string CurlHttpClient::RefusalOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        why = "not a URL";
    } else if (std::string(scheme) == "https") {
        why = "";
    } else if (std::string(scheme) == "http") {
        if (!IsLoopbackHost(host)) why = "plain http is refused for a host that is not loopback";
    } else {
        why = "only http and https are spoken";
    }
    // Either may still be null if parsing stopped early, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return why;
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCompletion done) {
    return Enqueue(std::move(request), std::move(done), false);
}

// Does no network work. A refused request gets an id as well, and its completion runs from Poll,
// so the caller has the id before any answer comes.
HttpRequestId CurlHttpClient::Enqueue(HttpRequest request, HttpCompletion done, bool probe) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->probe = probe;
    transfer->cap = _settings.maxAnswerBytes;
    // A request can lower the client's cap but not raise it: 5000 asked under a cap of 1000 stays
    // 1000. Zero means the client's own.
    if (transfer->request.maxAnswerBytes > 0)
        transfer->cap = std::min(transfer->cap, transfer->request.maxAnswerBytes);
    transfer->refusal = RefusalOf(transfer->request.url);
    // Read now, because `transfer` is empty once moved into a list.
    const HttpRequestId id = transfer->id;
    if (!transfer->refusal.empty())
        _refused.push_back(std::move(transfer));
    else
        _queued.push_back(std::move(transfer));
    return id;
}

// Takes the pointer by reference and leaves ownership with the caller, who on false still has the
// transfer to report as refused.
bool CurlHttpClient::Start(std::unique_ptr<Transfer>& t) {
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    t->easy = easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as the answer, not followed to a URL that RefusalOf has not
    // checked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being called.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with other
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(_settings.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(_settings.timeoutSeconds));
    // An answer that announces a length over the cap is refused before its body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Lets Collect get from a finished curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "hangman");
    // No "Expect: 100-continue" round trip before a body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    const bool hasBody = r.method == HttpMethod::Put || r.method == HttpMethod::Post ||
                         r.method == HttpMethod::Patch;
    if (hasBody) {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
        // The size must be set before the copy; otherwise curl would stop at the first zero byte
        // of the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
    // Setting the body made the request a POST, so Put and Patch just replace the method's name.
    // The other methods go out without a body under their own name.
    if (r.method != HttpMethod::Get && r.method != HttpMethod::Post)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, MethodName(r.method));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    t->started = Clock::now();
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        Release(*t);
        return false;
    }
    return true;
}

void CurlHttpClient::StartWaiting() {
    // A transfer that fails to start moves to the refused list and takes no slot, so the loop goes
    // on to the next one.
    while (!_queued.empty() && _active.size() < static_cast<size_t>(_settings.maxInFlight)) {
        auto transfer = std::move(_queued.front());
        _queued.pop_front();
        if (!Start(transfer)) {
            transfer->refusal = "the transfer could not be started";
            _refused.push_back(std::move(transfer));
            continue;
        }
        _active.push_back(std::move(transfer));
        _peakInFlight = std::max(_peakInFlight, _active.size());
    }
}

// Frees the curl side and can be called again without effect. The header list goes last because
// the easy handle uses it for as long as it exists.
void CurlHttpClient::Release(Transfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

// Drops the request from whichever list holds it, without calling its completion; an unknown id
// does nothing. Active ones are released first, as curl still points into them.
void CurlHttpClient::Cancel(HttpRequestId id) {
    const auto matches = [id](const std::unique_ptr<Transfer>& t) { return t->id == id; };
    for (auto& t : _active)
        if (t->id == id) Release(*t);
    std::erase_if(_active, matches);
    std::erase_if(_queued, matches);
    std::erase_if(_refused, matches);
    std::erase_if(_finished, matches);
}

void CurlHttpClient::CancelAll() {
    for (auto& t : _active)
        Release(*t);
    _active.clear();
    _queued.clear();
    _refused.clear();
    _finished.clear();
    // The probe's completion, which would clear this, has just been dropped with the rest.
    _probing = false;
    // Tells a Poll that is running completions to stop after the current one.
    ++_cancelEpoch;
}

void CurlHttpClient::Collect() {
    int running = 0;
    // Does what can be done now and returns without waiting for the network.
    curl_multi_perform(static_cast<CURLM*>(_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        // Copied out now, because the message is no longer valid once Release removes the handle.
        const CURLcode code = message->data.result;
        auto it = std::find_if(_active.begin(), _active.end(),
                               [done](const auto& t) { return t.get() == done; });
        if (it == _active.end()) continue;
        Transfer& t = **it;
        HttpResponse& response = t.response;
        // A status line came, even when the transfer failed later (a cut body, a timeout).
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (code != CURLE_OK) {
            // The cap is hit either in Write or when curl sees the announced length. For other
            // failures the detail in the error buffer is preferred to curl's general text.
            const bool overCap = t.overCap || code == CURLE_FILESIZE_EXCEEDED;
            response.error = overCap
                                 ? "the answer is larger than " + std::to_string(t.cap) + " bytes"
                             : t.error[0] ? std::string(t.error)
                                          : std::string(curl_easy_strerror(code));
        }
        response.body = std::move(t.answer);
        Release(t);
        // Any HTTP answer means the network is there; a failure before one means it is not.
        _reachable = response.status != 0;
        _anyOutcome = true;
        _lastOutcome = Clock::now();
        LogOutcome(t);
        _finished.push_back(std::move(*it));
        _active.erase(it);
    }
}

void CurlHttpClient::LogOutcome(const Transfer& t) {
    const HttpResponse& response = t.response;
    // A request refused for its URL has no start time and is logged as 0 ms.
    const auto ms =
        t.started == Clock::time_point{}
            ? 0
            : std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.started)
                  .count();
    const std::string what =
        std::string("http ") + MethodName(t.request.method) + " " + RedactUrl(t.request.url);
    const std::string took = " " + std::to_string(ms) + " ms";
    if (!response.error.empty()) {
        const std::string line = what + " failed (" + response.error + ")" +
                                 (response.status ? " " + std::to_string(response.status) : "") +
                                 took;
        // Probes are logged at debug level whatever their outcome, so that they do not crowd the
        // log.
        if (t.probe)
            Log::Debug(line);
        else
            Log::Warning(line);
    } else {
        const std::string line = what + " " + std::to_string(response.status) + took;
        if (t.probe)
            Log::Debug(line);
        else
            Log::Info(line);
    }
}

void CurlHttpClient::MaybeProbe() {
    // Real requests already show whether the network is there, so a probe waits until none is
    // queued or active, and one runs at a time.
    if (_settings.probeUrl.empty() || _probing || !_active.empty() || !_queued.empty()) return;
    // The wait depends on the last outcome; before there is any, the probe goes out at once.
    const double wait = _reachable ? _settings.probeIdleSeconds : _settings.probeOfflineSeconds;
    if (_anyOutcome && std::chrono::duration<double>(Clock::now() - _lastOutcome).count() < wait)
        return;
    _probing = true;
    HttpRequest probe;
    probe.url = _settings.probeUrl;
    // The completion also runs when the probe fails or is refused, so the next one is not held up.
    Enqueue(
        std::move(probe), [this](const HttpResponse&) { _probing = false; }, true);
}

void CurlHttpClient::Poll() {
    MaybeProbe();
    StartWaiting();
    Collect();
    // The refused ones are answered too, each with its reason.
    for (auto& t : _refused) {
        t->response.error = t->refusal;
        LogOutcome(*t);
        _finished.push_back(std::move(t));
    }
    _refused.clear();
    // Fills the slots that Collect freed. One that fails to start here is answered on the next
    // Poll.
    StartWaiting();
    // The completions run last, in the order the transfers ended. One may send (queued for the
    // next Poll), cancel another finished one, or cancel everything (then none runs after it).
    const uint64_t epoch = _cancelEpoch;
    while (!_finished.empty() && epoch == _cancelEpoch) {
        // Taken off the list before the call, so a completion that cancels requests cannot destroy
        // the transfer whose response it is reading.
        std::unique_ptr<Transfer> t = std::move(_finished.front());
        _finished.pop_front();
        if (t->done) t->done(t->response);
    }
}

}  // namespace platform::net
