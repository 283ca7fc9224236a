/*
 * Each test gets its own sign-in setup: the constructor builds the session, then hands the hosts,
 * key and client to DatabaseManager through static calls, so every new fixture replaces what the
 * one before it set. The two answer builders produce the JSON bodies a test queues on the client,
 * and SignIn runs the whole path once, from queued answer to delivery.
 */
#pragma once
// The database client without a game: a controller session over a fresh preference store, the
// test's wall clock, and the scripted HTTP client, whose answers the test queues and delivers
// with Poll.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/profile/TimeController.h"
#include "online/DatabaseManager.h"
#include "platform/net/ScriptedHttpClient.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ControllerSession.h"
#include "tests/platform/storage/TempFolder.h"

namespace testing_support {

class OnlineFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "https://db.example/";
    static constexpr const char* kSignUp = "identitytoolkit/v3/relyingparty/signupNewUser";
    static constexpr const char* kToken = "v1/token";

    OnlineFixture() : store(folder.Path() / "prefs.db") {
        ZYR::ControllerSession::Parts parts;
        // The lambda reads clockSec at each call, so a test moves the session's time simply by
        // assigning clockSec.
        parts.nowTicks = [this] {
            return static_cast<int64_t>(clockSec * ZYR::TimeController::kTicksPerSecond);
        };
        parts.options = &store;
        session = std::make_unique<ZYR::ControllerSession>(std::move(parts));
        platform::net::OnlineSettings settings;
        settings.signUpHost = "https://auth.example/";
        settings.tokenHost = "https://token.example/";
        settings.databaseRoot = kRoot;
        settings.apiKey = "KEY123";
        DatabaseManager::SetSettings(settings);
        DatabaseManager::SetHttpClient(&http);
    }
    ~OnlineFixture() override { session.reset(); }

    void Poll(int times = 1) {
        for (int i = 0; i < times; ++i)
            http.Poll();
    }

    // The arguments are pasted into the JSON unescaped, so they must not hold quotes or
    // backslashes.
    static std::string SignUpAnswer(const std::string& id, const std::string& token,
                                    const std::string& refresh = "R1") {
        return R"({"kind":"identitytoolkit#SignupNewUserResponse","idToken":")" + token +
               R"(","refreshToken":")" + refresh + R"(","expiresIn":"3600","localId":")" + id +
               R"("})";
    }
    // The one token fills both access_token and id_token, so a test cannot tell from the value
    // which of the two was read.
    static std::string RefreshAnswer(const std::string& id, const std::string& token,
                                     const std::string& refresh = "R2") {
        return R"({"access_token":")" + token + R"(","expires_in":"3600","token_type":"Bearer",)" +
               R"("refresh_token":")" + refresh + R"(","id_token":")" + token + R"(","user_id":")" +
               id + R"(","project_id":"hangman"})";
    }
    // Signs in as `id` with the token, through the scripted sign-up.
    void SignIn(const std::string& id = "u1", const std::string& token = "T1") {
        // The answer is queued before Init, so it is already waiting when the single Poll delivers
        // it.
        http.Answer(kSignUp, 200, SignUpAnswer(id, token));
        DatabaseManager::Init();
        Poll();
    }

    double clockSec = 63'900'000'000;
    // The folder is declared before the store that keeps its file there, so it is destroyed after
    // the store.
    platform::testing::TempFolder folder;
    platform::PreferenceStore store;
    platform::net::ScriptedHttpClient http;
    std::unique_ptr<ZYR::ControllerSession> session;
};

}  // namespace testing_support
