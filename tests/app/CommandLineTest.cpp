/*
 * Tests the command line reader with tables of argument lists. Accepted lines are checked against
 * every window and advertisement value, so an option that disturbs another one is caught; refused
 * lines are checked by the text of their error. The last tests cover the help text and the two
 * ways of passing a link, where ParseCommandLine and UrlToOpen must agree on the same arguments.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::ParseCommandLine;

// One accepted line with the full set of values expected after it, including those its options
// leave alone.
struct Accepted {
    std::vector<std::string> args;
    int windowWidth;
    int windowHeight;
    float fillRate;
    double loadSeconds;
    double videoSeconds;
};

TEST(CommandLineTest, UnderstoodOptionsSetTheirValues) {
    // The advertisement defaults are read from the settings type, so changing them there needs no
    // change here; the default window of 540 by 960 is written out in the table.
    const platform::SimulatedRewardedVideoSettings d;
    // The cases include the ends of the ranges, 0 and 1 for the fill rate and 0 and 600 for the
    // seconds, a number without its leading zero, and three options in one line.
    const Accepted cases[] = {
        {{}, 540, 960, d.fillRate, d.loadSeconds, d.videoSeconds},
        {{"--window", "720x1280"}, 720, 1280, d.fillRate, d.loadSeconds, d.videoSeconds},
        {{"--ad-fill-rate", "0.25"}, 540, 960, 0.25f, d.loadSeconds, d.videoSeconds},
        {{"--ad-fill-rate", "0"}, 540, 960, 0.0f, d.loadSeconds, d.videoSeconds},
        {{"--ad-fill-rate", "1"}, 540, 960, 1.0f, d.loadSeconds, d.videoSeconds},
        {{"--ad-load-seconds", "0"}, 540, 960, d.fillRate, 0.0, d.videoSeconds},
        {{"--ad-video-seconds", "600"}, 540, 960, d.fillRate, d.loadSeconds, 600.0},
        {{"--ad-video-seconds", "2.5", "--ad-load-seconds", "3", "--ad-fill-rate", ".5"},
         540,
         960,
         0.5f,
         3.0,
         2.5},
    };
    for (const Accepted& c : cases) {
        // The empty line has no first argument, and front() on an empty vector is undefined.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        const app::ParseResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, "") << shown;
        EXPECT_EQ(r.options.windowWidth, c.windowWidth) << shown;
        EXPECT_EQ(r.options.windowHeight, c.windowHeight) << shown;
        EXPECT_FLOAT_EQ(r.options.ads.fillRate, c.fillRate) << shown;
        EXPECT_DOUBLE_EQ(r.options.ads.loadSeconds, c.loadSeconds) << shown;
        EXPECT_DOUBLE_EQ(r.options.ads.videoSeconds, c.videoSeconds) << shown;
    }
}

// The error is looked for inside the message, so a case may give just the part that matters:
// "half" checks that the refused value is quoted back.
struct Refused {
    std::vector<std::string> args;
    std::string error;  // what the message must say
};

TEST(CommandLineTest, MistakesAreRefusedWithAMessageThatNamesTheOption) {
    // Several values are ones a loose number reader lets through: "2s" has a tail, " 3" a leading
    // space, and "nan" is neither below 0 nor above 1, so a check for those two alone would accept
    // it.
    const Refused cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--window", "540"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "20x20"}, "--window wants WIDTHxHEIGHT"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--ad-fill-rate"}, "--ad-fill-rate needs a value"},
        {{"--ad-fill-rate", "1.5"}, "--ad-fill-rate wants a number from 0 to 1"},
        {{"--ad-fill-rate", "-0.1"}, "--ad-fill-rate wants a number from 0 to 1"},
        {{"--ad-fill-rate", "nan"}, "--ad-fill-rate wants a number from 0 to 1"},
        {{"--ad-fill-rate", "half"}, "not \"half\""},
        {{"--ad-load-seconds", "2s"}, "--ad-load-seconds wants a number from 0 to 600"},
        {{"--ad-load-seconds", ""}, "--ad-load-seconds wants a number"},
        {{"--ad-load-seconds", " 3"}, "--ad-load-seconds wants a number"},
        {{"--ad-load-seconds", "-1"}, "--ad-load-seconds wants a number from 0 to 600"},
        {{"--ad-video-seconds", "601"}, "--ad-video-seconds wants a number from 0 to 600"},
        {{"--ad-video-seconds", "inf"}, "--ad-video-seconds wants a number from 0 to 600"},
        {{"--ad-video-seconds"}, "--ad-video-seconds needs a value"},
        {{"--screenshots"}, "--screenshots needs a value"},
    };
    for (const Refused& c : cases) {
        const std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        const app::ParseResult r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << shown << ": " << r.error;
    }
}

TEST(CommandLineTest, TheHelpTextListsEveryOptionWithItsDefault) {
    const std::string usage = app::UsageText();
    for (const char* option :
         {"--help", "--version", "--headless", "--window", "--data-dir", "--assets",
          "--skip-loading-hold", "--test-answer-file", "--screenshots", "--ad-fill-rate",
          "--ad-load-seconds", "--ad-video-seconds"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // The defaults are matched as printed, so 15 must not come out as 15.000000, and a new default
    // has to be changed here too.
    EXPECT_NE(usage.find("(1.5 by default)"), std::string::npos) << usage;
    EXPECT_NE(usage.find("(15 by default)"), std::string::npos) << usage;
}

}  // namespace

namespace {

TEST(CommandLineTest, ALinkComesAsTheFirstArgumentOrAfterOpenUrl) {
    // url is what UrlToOpen must return for the arguments, and ok tells whether ParseCommandLine
    // must accept them.
    struct Case {
        std::vector<std::string> args;
        std::string url;
        bool ok;
    };
    const std::string link = "hangman://open?gameData=ZYRQJCP123LENDZYRQJCP";
    for (const Case& c : {
             // A bare first argument needs a scheme to count as a link, and "-x:y" is refused
             // despite its colon because it starts with a dash.
             Case{{link}, link, true},
             Case{{link, "--data-dir", "/tmp/x"}, link, true},
             Case{{"--open-url", link}, link, true},
             Case{{"--open-url", "mailto:x"}, "mailto:x", true},  // the link reader refuses it
             Case{{"--headless", link}, "", false},  // only the first argument may be bare
             Case{{"--open-url"}, "", false},
             Case{{"open?gameData=1"}, "", false},
             Case{{"-x:y"}, "", false},
         }) {
        SCOPED_TRACE(c.args.front());
        const app::ParseResult r = app::ParseCommandLine(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << r.error;
        // For a refused line openUrl is compared with itself, so its value is left open and only
        // the error counts.
        EXPECT_EQ(r.options.openUrl, c.ok ? c.url : r.options.openUrl);
        // UrlToOpen gets the raw arguments rather than the parse result, and must return an empty
        // string for each refused line.
        EXPECT_EQ(app::UrlToOpen(c.args), c.url);
    }
}

}  // namespace
