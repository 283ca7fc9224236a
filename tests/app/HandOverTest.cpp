/*
 * Checks how app::HandOver passes a second launch's command line to the running game over a Unix
 * socket kept in the data folder. The listener's constructor opens the socket, Poll takes in what
 * has arrived and the callback gets the arguments, while the static Send is the other launch's
 * side. Since a send needs a listener that polls meanwhile, most tests go through
 * SendWhilePolling.
 */
#include "app/HandOver.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Sends from another thread while this one polls, as the running game's frame loop would.
bool SendWhilePolling(app::HandOver& listener, const fs::path& folder, const Args& args,
                      std::string& error) {
    // The explicit async policy matters: a deferred task would never become ready, and the loop
    // below would not end. The lambda borrows args and error, which is fine because get() waits
    // for it before returning.
    auto sent = std::async(std::launch::async,
                           [&] { return app::HandOver::Send(folder, args, error, 10000); });
    while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        listener.Poll();
    return sent.get();
}

TEST(HandOverTest, TheRunningGameReceivesTheArgumentsAsSent) {
    platform::testing::TempFolder base;
    // A socket address holds 108 bytes on Linux, so 120 letters are too many even before the base
    // path is added.
    const fs::path longFolder = base.Path() / std::string(120, 'f');  // past a socket address
    // No arguments at all, an empty last argument, quotes, a line break, non-ASCII letters and
    // 5000 bytes: the count and the bounds of the arguments must survive, not just their text.
    const Args cases[] = {
        {},
        {"--headless"},
        {"--open-url", "hangman://play?gameData=a b&c=\"d\"", ""},
        {"ñandú", "line\nbreak", std::string(5000, 'x')},
    };
    for (const fs::path& folder : {base.Path(), longFolder}) {
        fs::create_directories(folder);
        std::vector<Args> received;
        app::HandOver listener(folder, [&](const Args& args) { received.push_back(args); });
        ASSERT_TRUE(listener.Listening()) << listener.Error();
        struct stat info {};
        ASSERT_EQ(::stat(app::HandOver::PathIn(folder).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);  // only the player may hand over
        for (const Args& args : cases) {
            std::string error;
            EXPECT_TRUE(SendWhilePolling(listener, folder, args, error)) << error;
        }
        // Comparing the whole list checks order and number too: four sends give four entries, the
        // first of them empty.
        EXPECT_EQ(received, std::vector<Args>(std::begin(cases), std::end(cases)));
    }
}

TEST(HandOverTest, NoListenerMeansTheSendFailsWithAReason) {
    platform::testing::TempFolder folder;
    std::string error;
    // Nothing has bound a socket in this fresh folder, so there is nothing to connect to.
    EXPECT_FALSE(app::HandOver::Send(folder.Path(), {"--headless"}, error, 200));
    EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
}

TEST(HandOverTest, ASocketLeftByAGameThatDiedIsReplaced) {
    platform::testing::TempFolder folder;
    {
        // A bound socket whose owner is gone: its file stays, nobody listens.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = app::HandOver::PathIn(folder.Path()).string();
        // copy writes no terminating zero; the zeroed address supplies it.
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    int received = 0;
    app::HandOver listener(folder.Path(), [&](const Args&) { ++received; });
    // Binding to a path whose file exists fails, so the listener has to clear the leftover first.
    ASSERT_TRUE(listener.Listening()) << listener.Error();
    std::string error;
    EXPECT_TRUE(SendWhilePolling(listener, folder.Path(), {"x"}, error)) << error;
    EXPECT_EQ(received, 1);
}

TEST(HandOverTest, ASenderThatSaysNothingDoesNotStopTheGame) {
    platform::testing::TempFolder folder;
    int received = 0;
    app::HandOver listener(folder.Path(), [&](const Args&) { ++received; });
    // Connected and silent: the poll returns at once, and a proper sender is still heard.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = app::HandOver::PathIn(folder.Path()).string();
    path.copy(address.sun_path, path.size());
    // Succeeds before any Poll, because the kernel queues connections for a listening socket.
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listener.Poll();
    std::string error;
    EXPECT_TRUE(SendWhilePolling(listener, folder.Path(), {"y"}, error)) << error;
    // The silent connection delivered nothing, so only "y" counts.
    EXPECT_EQ(received, 1);
    ::close(silent);
}

}  // namespace
