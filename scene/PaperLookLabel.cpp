/*
 * Reads the session's name for the look from the source label late in each frame, maps it through
 * a fixed table to a localization key and puts the translated text on the shown label.
 */
#include "scene/PaperLookLabel.h"

#include "platform/scene/EngineServices.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Label.h"

namespace scene {

std::string PaperLookLabel::KeyFor(const std::string& lookName) {
    static const struct {
        const char* name;
        const char* key;
    } kNames[] = {{"Type A", "Options.PaperSoft"},
                  {"Type A - Modified", "Options.PaperStrong"},
                  {"Type A - No Color", "Options.PaperGrey"},
                  {"Type: No Filter", "Options.PaperOff"}};
    // The match is exact, so a look renamed in the session must be renamed in this table too.
    for (const auto& entry : kNames) {
        if (lookName == entry.name) return entry.key;
    }
    return "";
}

void PaperLookLabel::LateUpdate() {
    if (!source || !shown) return;
    const std::string key = KeyFor(source->Text());
    // A look without a known name shows as the session named it rather than as nothing.
    const std::string text = key.empty() ? source->Text() : services().Localization().Get(key);
    if (text != shown->Text()) shown->SetText(text);
}

}  // namespace scene
