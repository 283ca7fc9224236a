/*
 * Creates the shared selection on the first call and returns the same object from then on.
 */
#include "puzzles/LanguageSelection.h"

namespace WordPuzzles {

LanguageSelection& LanguageSelection::Shared() {
    static LanguageSelection shared;
    return shared;
}

}  // namespace WordPuzzles
