// hangman-server: the bundled leaderboard back end. Prints "listening on <address>:<port>" as
// its first line on standard output once it accepts connections, and ends cleanly on SIGTERM
// or SIGINT.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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
        // A server the game started goes with the game, even when the game was killed and could
        // not end it: a left-over server would hold the port and a data folder nobody uses.
        std::atomic<bool> running = true;
        std::thread parentWatch;
        if (const int parent = parsed.options->parentPid; parent > 0) {
            parentWatch = std::thread([&server, &running, parent] {
                while (running) {
                    if (::getppid() != parent) {  // the server was handed to another parent
                        std::cerr << "stopping: the game (process " << parent << ") is gone"
                                  << std::endl;
                        server.Stop();
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                }
            });
        }
        server.Run();
        running = false;
        if (parentWatch.joinable()) parentWatch.join();
        // Run() also returns when listening fails; the waiter is then woken by a signal of ours.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        std::cerr << "hangman-server: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
