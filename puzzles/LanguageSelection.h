#pragma once
// What the language list shares with the screens that open it, one per program: the code marked
// as selected and the callbacks told of each choice (the session while the player picks the game
// language, the bilingual setup while it picks one of its two). The list screen fills in the two
// mode switches while it exists.
#include <functional>
#include <string>

#include "platform/core/CallbackList.h"

namespace WordPuzzles {

class LanguageSelection {
public:
    static LanguageSelection& Shared();

    std::string SelectedLanguage;
    platform::CallbackList<const std::string&> LanguageCodeSelected;
    // Empty while no list screen exists.
    std::function<void()> SetupFornormal;
    std::function<void()> SetupForBilingual;
};

}  // namespace WordPuzzles
