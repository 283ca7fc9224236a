/*
 * Turns the command line into a settings object, or into a request for help or a problem to show.
 * Parse walks the arguments in pairs of flag and value, checks each value as it comes, and stops
 * at the first problem. A flag given twice keeps its last value. The clock and the log function
 * are not set here and stay empty for the caller to fill.
 */
#include "server/ServerOptions.h"

#include <charconv>

#include "platform/services/InviteLinkSettings.h"

namespace server {
namespace {
// The whole text must be a number within both bounds, which are included. "80x" fails because
// parsing stops before the end, and "+80" or " 80" because from_chars takes neither a plus sign
// nor leading blanks. `out` may have been changed even when the answer is false, so use it only
// after true.
bool ReadNumber(const std::string& text, long long low, long long high, long long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}
}  // namespace

// The defaults are written out by hand in this text, so a change to one in ServerOptions has to be
// made here too.
std::string ServerOptions::Usage() {
    return "usage: hangman-server --data-dir DIR [--port N] [--bind ADDRESS] [--api-key KEY]\n"
           "                      [--sign-ups-per-minute N] [--link-path PATH] [--parent-pid PID]\n"
           "The hangman leaderboard server: anonymous sign-in and the board database.\n"
           "  --data-dir DIR            where the database, secret and rules.json live\n"
           "  --port N                  port to listen on (default 47821; 0 picks a free one)\n"
           "  --bind ADDRESS            address to listen on (default 127.0.0.1, this machine\n"
           "                            only; 0.0.0.0 serves the whole network)\n"
           "  --api-key KEY             refuse sign-ins whose key= is not KEY\n"
           "  --sign-ups-per-minute N   sign-ups allowed per client address (default 20; 0: any)\n"
           "  --link-path PATH          path of the shared-puzzle web page (default /open)\n"
           "  --parent-pid PID          stop when the parent process PID is gone (the game that\n"
           "                            started it)\n"
           "  --help                    this text\n";
}

ServerOptions::Parsed ServerOptions::Parse(const std::vector<std::string>& args) {
    ServerOptions options;
    // Replaces the member's own default, so the page's path follows the invite link settings
    // unless --link-path is given.
    options.linkPath = platform::InviteLinkSettings{}.WebPath();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help needs no value, so it is tested before the value is looked for. It returns at once,
        // even without --data-dir, though a problem in an earlier argument is reported first.
        if (flag == "--help" || flag == "-h") return {std::nullopt, true, ""};
        // A last argument without a value may be a known flag or a stray word; the names have not
        // been compared yet, so the message covers both.
        if (i + 1 >= args.size())
            return {std::nullopt, false, "unknown option or no value: " + flag};
        // Stepping the index here consumes the value, so the loop's own step lands on the next
        // flag.
        const std::string& value = args[++i];
        long long number = 0;
        if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--port") {
            if (!ReadNumber(value, 0, 65535, number))
                return {std::nullopt, false, "--port takes a number from 0 to 65535"};
            options.port = static_cast<int>(number);
        } else if (flag == "--bind") {
            options.bind = value;
        } else if (flag == "--api-key") {
            options.apiKey = value;
        } else if (flag == "--sign-ups-per-minute") {
            if (!ReadNumber(value, 0, 1'000'000, number))
                return {std::nullopt, false, "--sign-ups-per-minute takes a number"};
            options.signUpsPerMinute = static_cast<size_t>(number);
        } else if (flag == "--link-path") {
            if (value.empty() || value.front() != '/')
                return {std::nullopt, false, "--link-path starts with /"};
            options.linkPath = value;
        } else if (flag == "--parent-pid") {
            // Starts at 1 because 0 in parentPid means that there is no parent to watch.
            if (!ReadNumber(value, 1, 1 << 30, number))
                return {std::nullopt, false, "--parent-pid takes a process id"};
            options.parentPid = static_cast<int>(number);
        } else {
            return {std::nullopt, false, "unknown option: " + flag};
        }
    }
    // Can only be judged after the loop, as the flags come in any order. An empty value for
    // --data-dir ends here as well.
    if (options.dataDir.empty()) return {std::nullopt, false, "--data-dir is required"};
    return {options, false, ""};
}

}  // namespace server
