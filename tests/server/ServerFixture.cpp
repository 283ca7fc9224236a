/*
 * Runs a HangmanServer on a background thread and gives tests small HTTP helpers to talk to it.
 * SetUp picks a folder and calls Start; a test may call Stop and Start again, and the folder,
 * clock and log outlive each server. The clock is atomic and the log is guarded by a mutex, so the
 * server can use them while the test does. TearDown stops the server before deleting its folder.
 */
#include "tests/server/ServerFixture.h"

#include <unistd.h>

namespace server_testing {

// Test name, process id and a counter keep folders apart, both between processes and between calls
// in one. A leftover under the same name is removed, and the folder itself is not created here.
std::filesystem::path FreshFolder(const std::string& name) {
    static int counter = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hangman-server-" + name + "-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
}

json Record(const std::string& userId, int score, const std::string& name) {
    return {{"userID", userId},
            {"userName", name},
            {"userCountry", "English"},
            {"userPlatform", "Linux"},
            {"score", score},
            {"date", "24/12/2026 10:00:00"},
            {"Ranking", 0}};
}

void ServerFixture::SetUp() {
    _dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Start();
}

void ServerFixture::TearDown() {
    Stop();
    std::filesystem::remove_all(_dir);
}

void ServerFixture::Start(const std::function<void(server::ServerOptions&)>& edit) {
    Stop();
    server::ServerOptions options;
    options.dataDir = _dir;
    options.port = 0;
    options.signUpsPerMinute = 0;
    options.now = [this] { return _clock.load(); };
    options.log = [this](const std::string& line) {
        std::lock_guard lock(_logMutex);
        _logs.push_back(line);
    };
    // Runs after the defaults are set, so a test can override any of them.
    if (edit) edit(options);
    _server = std::make_unique<server::HangmanServer>(options);
    // Port 0 lets the system choose, so the real port is known only after Bind and may differ
    // after each Start.
    _port = _server->Bind();
    ASSERT_GT(_port, 0);
    _thread = std::thread([this] { _server->Run(); });
    // Stop() before the listening loop began would be lost: wait until it answers.
    for (int i = 0; i < 500 && !Client().Get("/status"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A token from the previous server is dropped; the next Read signs up again.
    _readToken.clear();
}

void ServerFixture::Stop() {
    if (!_server) return;
    _server->Stop();
    // Run uses _server on that thread, so it must have returned before the object is destroyed.
    _thread.join();
    _server.reset();
}

httplib::Client ServerFixture::Client() const {
    httplib::Client client("127.0.0.1", _port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

Account ServerFixture::SignUp() {
    const auto answer = Client().Post("/identitytoolkit/v3/relyingparty/signupNewUser?key=local",
                                      "", "application/json");
    EXPECT_TRUE(answer);
    if (!answer) return {};
    EXPECT_EQ(answer->status, 200) << answer->body;
    const json body = json::parse(answer->body, nullptr, false);
    // The non-throwing parse yields a discarded value for bad JSON, which is not an object, so the
    // caller gets an empty Account.
    if (!body.is_object() || !body.contains("localId")) return {};
    return {body["localId"], body["idToken"], body["refreshToken"]};
}

httplib::Result ServerFixture::Send(const std::string& method, const std::string& target,
                                    const std::string& body) {
    httplib::Client client = Client();
    if (method == "GET") return client.Get(target);
    if (method == "PUT") return client.Put(target, body, "application/json");
    if (method == "POST") return client.Post(target, body, "application/json");
    if (method == "PATCH") return client.Patch(target, body, "application/json");
    return client.Delete(target);
}

json ServerFixture::Read(const std::string& path) {
    if (_readToken.empty()) _readToken = SignUp().idToken;
    const auto answer = Client().Get("/" + path + ".json" + Auth(_readToken));
    EXPECT_TRUE(answer);
    // A string, so that a failed request cannot be taken for the null of a missing node.
    if (!answer) return json("no answer");
    EXPECT_EQ(answer->status, 200) << answer->body;
    return json::parse(answer->body, nullptr, false);
}

std::vector<std::string> ServerFixture::Logs() const {
    std::lock_guard lock(_logMutex);
    return _logs;
}

}  // namespace server_testing
