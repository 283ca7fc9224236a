#include "app/CommandLine.h"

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
           "  --headless       play in the terminal (the only mode of this build)\n"
           "  --data-dir DIR   keep progress in DIR instead of the player's data folder\n"
           "  --assets DIR     read puzzles and tables from DIR\n";
}

}  // namespace app
