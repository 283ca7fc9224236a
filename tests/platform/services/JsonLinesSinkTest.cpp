#include "platform/services/JsonLinesSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using platform::AnalyticsEvent;
using platform::JsonLinesSink;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

AnalyticsEvent Event(int i) {
    return {"StartLevel", std::to_string(i), 1'798'000'000'000 + i};
}

class JsonLinesSinkTest : public ::testing::Test {
protected:
    platform::testing::TempFolder folder;
    platform::LogCapture log;
};

TEST_F(JsonLinesSinkTest, WritesOneJsonLinePerEventOnlyWhenFlushed) {
    JsonLinesSink sink(folder.Path() / "analytics", "engine.jsonl");
    sink.Record({"Victory", "ICE \"CREAM\"\n", 1'798'000'000'123});
    sink.Record({"AgeOver", "", 1'798'000'000'124});
    EXPECT_FALSE(std::filesystem::exists(sink.File()));  // nothing written inside a frame
    sink.Flush();
    const auto lines = Lines(sink.File());
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["name"], "Victory");
    EXPECT_EQ(first["params"], nlohmann::json({{"value", "ICE \"CREAM\"\n"}}));
    EXPECT_EQ(first["time"], 1'798'000'000'123);
    // An empty value is written as an empty text, not left out.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["value"], "");
}

TEST_F(JsonLinesSinkTest, RotatesBeforeTheFilePassesItsLimitAndKeepsOneOlderFile) {
    JsonLinesSink::Settings settings;
    settings.maxFileBytes = 4096;
    settings.bufferBytes = 1;  // every event is written at once
    JsonLinesSink sink(folder.Path(), "engine.jsonl", settings);
    const std::size_t lineBytes = platform::AnalyticsEventJson(Event(100)).size() + 1;
    const int events = static_cast<int>(3 * settings.maxFileBytes / lineBytes);
    for (int i = 100; i < 100 + events; ++i)
        sink.Record(Event(i));
    sink.Flush();
    EXPECT_LE(std::filesystem::file_size(sink.File()), settings.maxFileBytes);
    EXPECT_LE(std::filesystem::file_size(sink.RotatedFile()), settings.maxFileBytes);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "engine.jsonl.2"));
    // The newest events are in the file, the ones before them in the rotated one, in order.
    const auto current = Lines(sink.File());
    const auto older = Lines(sink.RotatedFile());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(nlohmann::json::parse(current.back())["params"]["value"],
              std::to_string(99 + events));
    EXPECT_EQ(
        std::stoi(nlohmann::json::parse(older.back())["params"]["value"].get<std::string>()) + 1,
        std::stoi(nlohmann::json::parse(current.front())["params"]["value"].get<std::string>()));
    EXPECT_EQ(sink.DroppedLines(), 0u);
}

TEST_F(JsonLinesSinkTest, AFolderThatCannotBeMadeIsOneLogLineAndTheSinkGoesOn) {
    std::ofstream(folder.Path() / "analytics") << "a file where the folder should be";
    JsonLinesSink sink(folder.Path() / "analytics", "engine.jsonl");
    for (int round = 0; round < 3; ++round) {
        sink.Record(Event(round));
        sink.Flush();
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "analytics: cannot write"), 1);
    EXPECT_EQ(sink.DroppedLines(), 3u);
    EXPECT_EQ(sink.PendingBytes(), 0u);  // nothing piles up in memory
    // Once the folder can be made, the next flush writes again.
    std::filesystem::remove(folder.Path() / "analytics");
    sink.Record(Event(7));
    sink.Flush();
    EXPECT_EQ(Lines(sink.File()).size(), 1u);
}

TEST_F(JsonLinesSinkTest, AFullDiskIsOneLogLineAndTheEventsAreDropped) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    JsonLinesSink sink("/dev", "full");
    sink.Record(Event(1));
    sink.Flush();
    sink.Record(Event(2));
    sink.Flush();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "analytics: cannot write /dev/full"), 1);
    EXPECT_EQ(sink.DroppedLines(), 2u);
}

}  // namespace
