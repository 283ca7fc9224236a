#pragma once
// Start-up of the general puzzle supply: PuzzleManager::Init on a pack of 100,000 puzzles of which
// 50,000 are stored as used, against parsing the same file alone into records with the same JSON
// library. Also times the steps Init is made of, so an over-budget ratio says where it went.
#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "bench/HeadlessGame.h"

namespace bench {

class InitBench {
public:
    static constexpr size_t kPuzzles = 100000;
    static constexpr size_t kUsed = 50000;
    static constexpr double kRatioBudget = 1.5;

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
    std::array<UsedCase, 3> _cases;  // kUsed, kUsed / 2, nothing used
};

}  // namespace bench
