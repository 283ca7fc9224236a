// The remote settings document the server hands out: the defaults written at the first start,
// the operator's edits served as they are, a damaged file answered with 500.
#include <fstream>

#include "server/RemoteSettingsFile.h"
#include "session/RemoteValues.h"
#include "tests/server/ServerFixture.h"

namespace server_testing {
namespace {

// Changes the settings file in the running server's data folder and reads it back over HTTP from
// /remote-settings. Edits are expected to take effect without a restart, and a restart must leave
// an existing file alone. Damaged content shows up both as a 500 with a JSON error and as a line
// in the fixture's log.
class RemoteSettingsFileTest : public ServerFixture {
protected:
    std::filesystem::path File() const { return _dir / server::RemoteSettingsFile::kFileName; }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next request.
    void Edit(const std::string& text) { std::ofstream(File(), std::ios::trunc) << text; }
    bool Logged(const std::string& part) const {
        for (const auto& line : Logs())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RemoteSettingsFileTest, TheFirstStartWritesTheDefaultsAndServesThem) {
    ASSERT_TRUE(std::filesystem::exists(File()));
    const auto answer = Client().Get("/remote-settings");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(json::parse(answer->body), json::parse(session::DefaultRemoteDocument()));
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
    // No sign-in, and only reads.
    const auto put = Client().Put("/remote-settings", "{}", "application/json");
    ASSERT_TRUE(put);
    EXPECT_NE(put->status, 200);
    // Still the default 100, so the refused PUT of an empty object changed nothing.
    EXPECT_EQ(json::parse(Client().Get("/remote-settings")->body)["priceHint"], 100);
}

TEST_F(RemoteSettingsFileTest, AnEditIsServedAtOnceAndKeptOverARestart) {
    Edit(R"({"priceHint": 40, "freeCoinsAmount": 350})");
    EXPECT_EQ(json::parse(Client().Get("/remote-settings")->body)["priceHint"], 40);
    Stop();
    Start();
    const auto served = json::parse(Client().Get("/remote-settings")->body);
    EXPECT_EQ(served["freeCoinsAmount"], 350);
    EXPECT_FALSE(served.contains("scoreWin"));  // the operator's file, not the defaults
}

TEST_F(RemoteSettingsFileTest, ADamagedOrMissingFileAnswers500AndIsLogged) {
    // Cut-off JSON, sound JSON that is not an object, and 307,200 spaces.
    for (const std::string& text :
         {std::string(R"({"priceHint": 4)"), std::string("[1]"), std::string(300 * 1024, ' ')}) {
        Edit(text);
        const auto answer = Client().Get("/remote-settings");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 500) << text.substr(0, 20);
        EXPECT_TRUE(json::parse(answer->body).contains("error"));
    }
    EXPECT_TRUE(Logged("remote settings: "));
    // While the server runs, a removed file is an error and is not replaced by the defaults.
    std::filesystem::remove(File());
    EXPECT_EQ(Client().Get("/remote-settings")->status, 500);
}

}  // namespace
}  // namespace server_testing
