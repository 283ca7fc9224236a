#pragma once
// Start-up of the general puzzle supply: PuzzleManager::Init on a pack of 100,000 puzzles of which
// 50,000 are stored as used, against parsing the same file alone into records with simdjson
// On-Demand (the budget's reference, about the fastest a parse into records gets) and with the
// document reader of nlohmann/json (the former reference, printed for comparison). Also times the
// steps Init is made of, so an over-budget ratio says where it went.
#include <array>
#include <memory>
#include <ostream>
#include <string>

namespace simdjson {
struct padded_string;
}

#include "bench/HeadlessGame.h"

namespace bench {

class InitBench {
public:
    static constexpr size_t kPuzzles = 100000;
    static constexpr size_t kUsed = 50000;
    static constexpr double kRatioBudget = 3.0;  // init over the simdjson parse

    // Makes the pack, writes it and stores the used list (all before any timing).
    InitBench();
    void Register();
    // Prints the figures; false when the ratio is over budget.
    bool Summarise(std::ostream& out) const;

private:
    // A game whose store holds the first `used` records of the same used list.
    struct UsedCase {
        size_t used = 0;
        std::string usedText;
        std::unique_ptr<HeadlessGame> game;
        std::string initName, readName, parseName;
    };

    std::string _fileText;
    std::shared_ptr<simdjson::padded_string> _paddedText;  // the same text, as simdjson reads it
    std::array<UsedCase, 3> _cases;                        // kUsed, kUsed / 2, nothing used
};

}  // namespace bench
