#pragma once
// One normal round start, PuzzleManager::StartLevel on the general supply, with the real puzzle
// grid and keyboard, at three pack sizes. A round start must not grow with the pack: the budget
// is under 10x from 1,000 to 100,000 puzzles.
#include <array>
#include <memory>
#include <ostream>

#include "bench/HeadlessGame.h"

namespace bench {

class RoundStartBench {
public:
    static constexpr std::array<size_t, 3> kSizes = {1000, 10000, 100000};
    static constexpr double kGrowthBudget = 10.0;

    // Makes the packs and a loaded supply for each, its tiles already made by a few rounds.
    RoundStartBench();
    void Register();
    // Prints the figures; false when the growth is over budget.
    bool Summarise(std::ostream& out) const;

private:
    struct Setup {
        size_t size = 0;
        std::unique_ptr<HeadlessGame> game;
        WordPuzzles::PuzzleManager* supply = nullptr;
    };
    std::array<Setup, kSizes.size()> _setups;
};

}  // namespace bench
