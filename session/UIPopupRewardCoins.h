#pragma once
// The coins popup ("FreeCoins"): tells the player how many coins just arrived. The amount is
// class-wide, set by whoever pays just before the popup is shown; the text is rewritten each
// time the popup comes up.
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Label;
}

class UIPopupRewardCoins : public platform::Component {
public:
    static inline int PopupCoinRewardAmount = 0;

    platform::Label* _text = nullptr;

    // The localized "Popup.Coins", a line break, "$", the amount and "!".
    static std::string Text(const std::string& coinsLine, int amount);
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
