#include "app/CommandLine.h"

#include <stdexcept>

namespace app {

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return;
            }
            into = args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            value(o.dataDir);
        } else if (a == "--assets") {
            value(o.assetsDir);
        } else if (a == "--window") {
            std::string size;
            value(size);
            const auto x = size.find('x');
            int w = 0, h = 0;
            try {
                if (x != std::string::npos) {
                    w = std::stoi(size.substr(0, x));
                    h = std::stoi(size.substr(x + 1));
                }
            } catch (const std::exception&) {
                w = h = 0;
            }
            if (w < 100 || h < 100 || w > 10000 || h > 10000) {
                result.error = "--window wants WIDTHxHEIGHT, for example 540x960";
            } else {
                o.windowWidth = w;
                o.windowHeight = h;
            }
        } else if (a == "--skip-loading-hold") {
            o.skipLoadingHold = true;
        } else if (a == "--test-answer-file") {
            value(o.answerFile);
        } else {
            result.error = "unknown option " + a;
        }
        if (!result.error.empty()) break;
    }
    return result;
}

std::string UsageText() {
    return "Usage: hangman [options]\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "  --headless       play in the terminal instead of a window\n"
           "  --window WxH     the window's size in pixels (540x960 by default)\n"
           "  --data-dir DIR   keep progress in DIR instead of the player's data folder\n"
           "  --assets DIR     read puzzles and tables from DIR\n"
           "  --skip-loading-hold\n"
           "                   do not hold the loading screen (benchmarks and tests)\n"
           "  --test-answer-file FILE\n"
           "                   for automated tests only: write each round's answer to FILE\n";
}

}  // namespace app
