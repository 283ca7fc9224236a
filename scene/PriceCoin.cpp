/*
 * Shows the coin only while the price label's text is a plain run of digits, checked once at start
 * and then after each frame's updates.
 */
#include "scene/PriceCoin.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace scene {

void PriceCoin::LateUpdate() {
    if (!price || !coin) return;
    const std::string& text = price->Text();
    // all_of is true for an empty range, hence the separate test; "250" shows the coin, "1,000"
    // hides it.
    const bool amount = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (coin->ActiveSelf() != amount) coin->SetActive(amount);
}

}  // namespace scene
