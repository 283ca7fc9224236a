#include "scene/GameLanguages.h"

namespace scene {

WordPuzzles::LanguageList GameLanguages() {
    WordPuzzles::LanguageList list;
    list.push_back({"en", "English", true, true, true, false, "flag_en"});
    list.push_back({"es", "Español", true, true, true, false, "flag_es"});
    return list;
}

}  // namespace scene
