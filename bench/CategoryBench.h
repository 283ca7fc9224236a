#pragma once
// The category list's grouping of a 100,000-puzzle pack against the pack's own load (the general
// supply's Init, with nothing used), taken in pairs. Also times the first opening of the largest
// category (its sort by clue) and a progress refresh from a long list of solved puzzles, which
// come once per opening, not per frame.
#include <memory>
#include <ostream>

#include "bench/HeadlessGame.h"

namespace bench {

class CategoryBench {
public:
    static constexpr size_t kPuzzles = 100000;
    static constexpr size_t kSolved = 5000;
    static constexpr double kRatioBudget = 1.5;

    CategoryBench();
    void Register();
    // Prints the figures; false when the ratio is over budget.
    bool Summarise(std::ostream& out) const;

private:
    std::unique_ptr<HeadlessGame> _game;
};

}  // namespace bench
