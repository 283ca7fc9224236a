/*
 * Turns the argument list into an Options value, or into one error message. ParseCommandLine walks
 * the arguments once and stops at the first error; NumberIn and IsUrl judge single values for it.
 * UrlToOpen runs the same parse and keeps just the link. UsageText takes the ad limits and
 * defaults from the same values the parser uses, so the two agree.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

// A decimal number in [low, high], the text and nothing more; nothing for anything else (a unit
// after it, NaN, infinity, an empty value).
std::optional<double> NumberIn(const std::string& text, double low, double high) {
    // strtod skips leading white space by itself, so " 5" has to be refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    // strtod sets errno on a range error but never clears it; without this, an old error would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // For "5s" end stops at the "s", one short of the text's end, so the value is refused. "nan"
    // and "inf" are read whole without an error, which leaves them to isfinite.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::string Range(double low, double high) {
    std::ostringstream out;
    out << low << " to " << high;
    return out.str();
}

constexpr double kMaxAdSeconds = 600;

// "scheme:..." with a scheme of letters, digits, "+", "-" and "." starting with a letter. Which
// links the game accepts is the link reader's to decide; this only tells a URL from an option.
bool IsUrl(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 32) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever follows is taken, even text that starts with "--"; at the end of the list
        // `into` stays as it was and the error is set.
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
                // Without an "x" both sizes stay 0, and a number that stoi cannot read or that
                // overflows an int ends there too, so the range check below reports these cases as
                // well.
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
        } else if (a == "--open-url") {
            value(o.openUrl);
        } else if (i == 0 && IsUrl(a)) {
            // A bare URL counts only as the first argument; further on it is an unknown option. A
            // later --open-url replaces it.
            o.openUrl = a;
        } else if (a == "--skip-loading-hold") {
            o.skipLoadingHold = true;
        } else if (a == "--screenshots") {
            value(o.screenshotsDir);
        } else if (a == "--test-answer-file") {
            value(o.answerFile);
        } else if (a == "--ad-fill-rate" || a == "--ad-load-seconds" || a == "--ad-video-seconds") {
            std::string text;
            value(text);
            // A missing value has its own message, which the number check on the empty text would
            // overwrite.
            if (!result.error.empty()) break;
            const bool rate = a == "--ad-fill-rate";
            const double high = rate ? 1.0 : kMaxAdSeconds;
            const auto number = NumberIn(text, 0, high);
            if (!number) {
                result.error = a + " wants a number from " + Range(0, high) +
                               (rate ? " (the share of loads that bring an ad)" : " (seconds)") +
                               ", not \"" + text + "\"";
            } else if (rate) {
                o.ads.fillRate = static_cast<float>(*number);
            } else if (a == "--ad-load-seconds") {
                o.ads.loadSeconds = *number;
            } else {
                o.ads.videoSeconds = *number;
            }
        } else {
            result.error = "unknown option " + a;
        }
        // Options read before the error stay set in the result, so a caller has to look at the
        // error first.
        if (!result.error.empty()) break;
    }
    return result;
}

// One bad option drops the link as well, even when the URL came before it.
std::string UrlToOpen(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    return parsed.error.empty() ? parsed.options.openUrl : std::string();
}

std::string UsageText() {
    // A default-constructed settings object supplies the numbers shown, so a changed default
    // reaches the help text without an edit here.
    const platform::SimulatedRewardedVideoSettings defaults;
    std::ostringstream text;
    text << "Usage: hangman [URL] [options]\n"
            "  URL, --open-url URL\n"
            "                   open a shared puzzle's link (hangman://open?gameData=...)\n"
            "  --help           show this text\n"
            "  --version        show the version\n"
            "  --headless       play in the terminal instead of a window (no ads there)\n"
            "  --window WxH     the window's size in pixels (540x960 by default)\n"
            "  --data-dir DIR   keep progress in DIR instead of the player's data folder\n"
            "  --assets DIR     read puzzles and tables from DIR\n"
            "  --skip-loading-hold\n"
            "                   do not hold the loading screen (benchmarks and tests)\n"
            "  --screenshots DIR\n"
            "                   write the main view at 1080x1920, 1242x2688 and 2048x2732 as\n"
            "                   PNG files into DIR, without a window, and exit\n"
            "  --test-answer-file FILE\n"
            "                   for automated tests only: write each round's answer to FILE\n"
            "Rewarded ads in the window are a simulated video of our own (no ad network):\n"
            "  --ad-fill-rate R share of ad loads that bring an ad, 0 to 1 ("
         << defaults.fillRate
         << " by default)\n"
            "  --ad-load-seconds S\n"
            "                   how long loading an ad takes, 0 to "
         << kMaxAdSeconds << " (" << defaults.loadSeconds
         << " by default)\n"
            "  --ad-video-seconds S\n"
            "                   how long the ad's video runs, 0 to "
         << kMaxAdSeconds << " (" << defaults.videoSeconds << " by default)\n";
    return text.str();
}

}  // namespace app
