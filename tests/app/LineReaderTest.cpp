#include "app/LineReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/TempFolder.h"

namespace {

TEST(LineReaderTest, SplitsWhatArrivesIntoLines) {
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nquit", {"a", "quit"}},  // a terminal's CR, a last line without its end
        {"\n\nx\n", {"", "", "x"}},
        {"", {}},
        // Read in many pieces; a line past the limit is cut instead of eating the memory.
        {std::string(70000, 'z') + "\nq\n", {std::string(65536, 'z'), std::string(4464, 'z'), "q"}},
    };
    platform::testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 20));
        const auto file = folder.Path() / "typed.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.input;
        const int fd = ::open(file.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        app::LineReader reader(fd);
        std::vector<std::string> got;
        while (std::optional<std::string> line = reader.Next())
            got.push_back(*line);
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(reader.Next(), std::nullopt);
        ::close(fd);
    }
}

}  // namespace
