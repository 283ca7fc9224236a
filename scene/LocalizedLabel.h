#pragma once
// Keeps a label in the interface language: its text is the localization table's text for the
// key, rewritten whenever the language changes. The label's own text (English) stays until the
// table is read, and a key the tables lack shows that English text rather than the key.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace scene {

class LocalizedLabel : public platform::Component {
public:
    platform::Label* label = nullptr;
    std::string key;
    std::string fallback;
    // Instead of a key: rewrites a text the game makes itself (a name, a number in the language's
    // own digits) at every change of language.
    std::function<void()> rewrite;

    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Gives the label a key; returns the label for chaining.
platform::Label& Localize(platform::Label& label, const std::string& key);
// The same for a button made by TextButton (its label is the child "Label").
platform::Button& Localize(platform::Button& button, const std::string& key);

}  // namespace scene
