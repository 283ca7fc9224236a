#pragma once
// The command line of the hangman executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;    // empty: the player's data folder
    std::string assetsDir;  // empty: found next to the executable or under the install prefix
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
