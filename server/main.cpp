// hangman-server: the bundled leaderboard back end. Prints "listening on <address>:<port>" as
// its first line on standard output once it accepts connections, and ends cleanly on SIGTERM
// or SIGINT.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

#include "server/HangmanServer.h"

int main(int argc, char** argv) {
    const auto parsed =
        server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << server::ServerOptions::Usage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "hangman-server: " << parsed.problem << "\n" << server::ServerOptions::Usage();
        return 2;
    }
    // The signals are taken by one waiting thread, never in the middle of a request.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    try {
        server::HangmanServer server(*parsed.options);
        const int port = server.Bind();
        if (port < 0) return 1;
        std::cout << "listening on " << parsed.options->bind << ":" << port << std::endl;
        std::thread waiter([&server, &stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            std::cerr << "stopping on signal " << signal << std::endl;
            server.Stop();
        });
        server.Run();
        // Run() also returns when listening fails; the waiter is then woken by a signal of ours.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        std::cerr << "hangman-server: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
