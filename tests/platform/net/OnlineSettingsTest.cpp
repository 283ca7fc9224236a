/*
 * Loads settings from a JSON file in a temporary folder and from a map that stands in for the
 * environment, then checks which source wins. A value from the environment beats the file and the
 * file beats the defaults; an unusable value is logged and the default stays. The fixture's file
 * and map last for a whole test, so a test may add one source after another and load again.
 */
#include "platform/net/OnlineSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using platform::LogCapture;
using platform::net::OnlineSettings;

class OnlineSettingsTest : public ::testing::Test {
protected:
    // The lookup reads the map, so the real environment of the machine cannot change a result. A
    // missing name gives nullopt, which lets the loader fall through to the next source.
    OnlineSettings Load() {
        return OnlineSettings::Load(file,
                                    [this](const std::string& name) -> std::optional<std::string> {
                                        auto it = env.find(name);
                                        if (it == env.end()) return std::nullopt;
                                        return it->second;
                                    });
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load; opening it again replaces the earlier content.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    platform::testing::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::filesystem::path file = folder.Path() / "online.json";
    std::map<std::string, std::string> env;
};

TEST_F(OnlineSettingsTest, WithoutFileOrEnvironmentTheGamesOwnServerIsUsed) {
    const OnlineSettings s = Load();
    EXPECT_EQ(s.signUpHost, "http://127.0.0.1:47821/");
    EXPECT_EQ(s.tokenHost, "http://127.0.0.1:47821/");
    EXPECT_EQ(s.databaseRoot, "http://127.0.0.1:47821/");
    EXPECT_EQ(s.apiKey, "local");
    // The local default is a usable address but does not count as a configured database.
    EXPECT_FALSE(s.DatabaseConfigured());
}

TEST_F(OnlineSettingsTest, TheFileSetsAndTheEnvironmentWins) {
    Write(R"({"signUpHost":"https://auth.example/p/","tokenHost":"https://token.example/",
              "databaseRoot":"https://db.example/","apiKey":"FILEKEY","timeoutSeconds":3})");
    // The file sets these two as well, so they show the override, while signUpHost and
    // databaseRoot show that values named in the file alone survive.
    env["HANGMAN_ONLINE_API_KEY"] = "ENVKEY";
    env["HANGMAN_ONLINE_TOKEN_HOST"] = "https://token2.example/";
    const OnlineSettings s = Load();
    EXPECT_EQ(s.signUpHost, "https://auth.example/p/");
    EXPECT_EQ(s.tokenHost, "https://token2.example/");
    EXPECT_EQ(s.databaseRoot, "https://db.example/");
    EXPECT_EQ(s.apiKey, "ENVKEY");
    EXPECT_DOUBLE_EQ(s.timeoutSeconds, 3);
    EXPECT_TRUE(s.DatabaseConfigured());
}

TEST_F(OnlineSettingsTest, TheEnvironmentAloneConfiguresTheDatabase) {
    env["HANGMAN_ONLINE_DATABASE"] = "https://db.example/";
    EXPECT_TRUE(Load().DatabaseConfigured());
}

TEST_F(OnlineSettingsTest, ADamagedFileOrABadValueIsLoggedAndTheDefaultKept) {
    // In order: broken JSON, JSON that is not an object, a root without its closing slash, a
    // scheme that is not http, a key with characters that would split a query string, and a
    // negative timeout.
    for (const char* text : {"{not json", "[1]", R"({"databaseRoot":"https://db.example"})",
                             R"({"databaseRoot":"ftp://db.example/"})", R"({"apiKey":"a&b=c"})",
                             R"({"timeoutSeconds":-1})"}) {
        SCOPED_TRACE(text);
        Write(text);
        // Made anew for each case, so a warning from an earlier one cannot satisfy the check
        // below.
        LogCapture log;
        const OnlineSettings s = Load();
        EXPECT_EQ(s.databaseRoot, "http://127.0.0.1:47821/");
        EXPECT_EQ(s.apiKey, "local");
        EXPECT_DOUBLE_EQ(s.timeoutSeconds, 15);
        EXPECT_FALSE(s.DatabaseConfigured());
        EXPECT_FALSE(log.Lines().empty());
        // The key never reaches the log.
        EXPECT_FALSE(log.Contains("a&b=c"));
    }
}

}  // namespace

namespace {

TEST_F(OnlineSettingsTest, TheRemoteSettingsComeFromTheDatabasesServerUnlessNamed) {
    EXPECT_EQ(Load().RemoteSettingsUrl(), "http://127.0.0.1:47821/remote-settings");
    // Each step adds a stronger source without removing the last: default, the database's server,
    // the address in the file, then the environment.
    env["HANGMAN_ONLINE_DATABASE"] = "https://db.example/";
    EXPECT_EQ(Load().RemoteSettingsUrl(), "https://db.example/remote-settings");
    Write(R"({"remoteSettingsUrl":"https://cdn.example/hangman/settings.json"})");
    EXPECT_EQ(Load().RemoteSettingsUrl(), "https://cdn.example/hangman/settings.json");
    env["HANGMAN_REMOTE_SETTINGS_URL"] = "file:///srv/hangman/settings.json";
    EXPECT_EQ(Load().RemoteSettingsUrl(), "file:///srv/hangman/settings.json");
}

TEST_F(OnlineSettingsTest, AnUnusableRemoteSettingsAddressKeepsTheDefault) {
    LogCapture log;
    for (const std::string& bad :
         {std::string("ftp://x.example/s.json"), std::string("settings.json"), std::string(""),
          std::string("file://relative/s.json"), std::string("https://x.example/\n"),
          "https://x.example/" + std::string(2000, 'a')}) {
        env["HANGMAN_REMOTE_SETTINGS_URL"] = bad;
        EXPECT_EQ(Load().RemoteSettingsUrl(), "http://127.0.0.1:47821/remote-settings") << bad;
    }
    // One capture spans the whole loop, so six bad values must give six warnings, one for each
    // Load.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "unusable remoteSettingsUrl"), 6);
}

}  // namespace
