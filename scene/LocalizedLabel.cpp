/*
 * Ties a label to a localization key. Localize attaches the component and keeps the label's
 * present text as the fallback; Refresh writes the text, at Awake and at each change of language.
 */
#include "scene/LocalizedLabel.h"

#include "platform/scene/EngineServices.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scene {

void LocalizedLabel::Awake() {
    Refresh();
    services().Localization().languageChanged.Add(this, [this] { Refresh(); });
}

void LocalizedLabel::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    services().Localization().languageChanged.Remove(this);
}

void LocalizedLabel::Refresh() {
    if (rewrite) {
        rewrite();
        return;
    }
    if (!label) return;
    const std::string text = services().Localization().Get(key);
    // Get hands back the key itself when it has no text for it: a missing Main.Title shows
    // HANGMAN.
    label->SetText(text == key ? fallback : text);
}

platform::Label& Localize(platform::Label& label, const std::string& key) {
    auto& localized = label.gameObject().AddComponent<LocalizedLabel>();
    localized.label = &label;
    localized.key = key;
    // Must be the untranslated text, so give a label its key before anything rewrites it.
    localized.fallback = label.Text();
    return label;
}

platform::Button& Localize(platform::Button& button, const std::string& key) {
    if (platform::SceneObject* child = button.gameObject().Find("Label")) {
        if (auto* label = child->GetComponent<platform::Label>()) Localize(*label, key);
    }
    return button;
}

}  // namespace scene
