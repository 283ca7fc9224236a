#pragma once
// A real hangman-server in the test's own process, on a free loopback port, over a fresh data
// folder, with a clock the test turns and its log kept for reading.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/HangmanServer.h"

namespace server_testing {

using nlohmann::json;

std::filesystem::path FreshFolder(const std::string& name);

struct Account {
    std::string id, idToken, refreshToken;
};

// A board record of the shape the game sends.
json Record(const std::string& userId, int score, const std::string& name = "Robin");

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the server on the fixture's folder; `edit` changes the options first.
    void Start(const std::function<void(server::ServerOptions&)>& edit = {});
    void Stop();

    httplib::Client Client() const;
    Account SignUp();
    static std::string Auth(const std::string& token) { return "?auth=" + token; }
    httplib::Result Send(const std::string& method, const std::string& target,
                         const std::string& body = "");
    // The node's JSON as read with a valid token of its own (null when missing).
    json Read(const std::string& path);
    std::vector<std::string> Logs() const;

    std::filesystem::path _dir;
    std::atomic<int64_t> _clock{1'800'000'000};
    std::unique_ptr<server::HangmanServer> _server;
    int _port = -1;

private:
    std::thread _thread;
    mutable std::mutex _logMutex;
    std::vector<std::string> _logs;
    std::string _readToken;
};

}  // namespace server_testing
