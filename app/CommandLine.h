#pragma once
// The command line of the hangman executable.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SimulatedRewardedVideo.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;    // empty: the player's data folder
    std::string assetsDir;  // empty: found next to the executable or under the install prefix
    int windowWidth = 540;
    int windowHeight = 960;
    bool skipLoadingHold = false;  // benchmarks and tests: no minimum time on the loading screen
    std::string answerFile;        // tests only: the answer of each round is written here
    // Development tool: draw the main view off-screen at the store sizes, write the PNG files
    // into this folder and exit, with no window.
    std::string screenshotsDir;
    // A shared-puzzle link to open: --open-url URL, or a URL as the first argument (the way a
    // desktop entry passes it).
    std::string openUrl;
    // The window's simulated rewarded video: fill rate, load and video length.
    platform::SimulatedRewardedVideoSettings ads;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The link a command line asks to open, or empty (also for a command line that does not parse).
std::string UrlToOpen(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
