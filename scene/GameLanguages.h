#pragma once
// The languages this build knows, in display order.
#include "puzzles/Language.h"

namespace scene {

WordPuzzles::LanguageList GameLanguages();

}  // namespace scene
