/*
 * Builds the popup's text from the localized line and the class-wide amount: with "Coins" and 200
 * it is "Coins", a line break and "+200".
 */
#include "session/UIPopupRewardCoins.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Label.h"

std::string UIPopupRewardCoins::Text(const std::string& coinsLine, int amount) {
    // The popup draws the coin above the amount.
    return coinsLine + "\n+" + std::to_string(amount);
}

void UIPopupRewardCoins::Refresh() {
    if (!_text) return;
    _text->SetText(Text(services().Localization().Get("Popup.Coins"), PopupCoinRewardAmount));
}
