// Fills a hangman-server data folder with a board of N records straight through the server's
// store (a million HTTP requests would measure the client, not the board):
//   server_seed DATA_DIR N
// Records are "seed<i>" with scores spread over the whole range; batches of 50,000 per
// transaction keep memory flat.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"
#include "server/Tree.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: server_seed DATA_DIR N\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const long count = std::stol(argv[2]);
    std::filesystem::create_directories(dir);
    server::Database db(dir / "hangman-server.db");
    server::Tree tree(db);
    const auto start = std::chrono::steady_clock::now();
    const server::DbPath board({"LB_TopScores"});
    constexpr long kBatch = 50'000;
    for (long from = 0; from < count; from += kBatch) {
        std::vector<std::pair<std::string, nlohmann::json>> records;
        for (long i = from; i < std::min(count, from + kBatch); ++i) {
            const std::string id = "seed" + std::to_string(i);
            records.emplace_back(id, nlohmann::json{{"userID", id},
                                                    {"userName", "Player " + std::to_string(i)},
                                                    {"userCountry", "English"},
                                                    {"userPlatform", "Linux"},
                                                    {"score", (i * 7919) % 10'000'000},
                                                    {"date", "24/12/2026 10:00:00"},
                                                    {"Ranking", 0}});
        }
        tree.BulkSet(board, records);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seeded %ld records in %.1f s\n", count, seconds);
    return 0;
}
