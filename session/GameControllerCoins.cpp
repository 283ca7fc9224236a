// Coins and hints: changing the coin count with its counting animation, and buying a letter
// for coins or for a rewarded advertisement.
#include <algorithm>
#include <cmath>

#include "platform/core/Saturate.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Label.h"
#include "puzzles/Level.h"
#include "session/GameController.h"

void GameController::AddCoins(int amount, float time) {
    const int from = _coins;
    // A payment never takes the coins below zero, and a gain stops at the most an int holds.
    const int to = std::max(0, platform::SaturatingAdd(_coins, amount));
    _coins = to;
    StartCoroutine(CountCoins(from, to, time));
    if (amount > 0) EarnGold.Invoke();
    if (amount < 0) SpendGold.Invoke();
    UpdateHintPrice();
    // Every coin the player earns or pays is on disk at once.
    if (amount != 0) SaveProgress();
}

void GameController::CountBookedCoins(int amount, float time) {
    // The booked coins not shown yet are the last ones the coins hold.
    amount = std::clamp(amount, 0, _coinsToCount);
    _coinsToCount -= amount;
    const int from = std::max(0, _coins - _coinsToCount - amount);
    StartCoroutine(CountCoins(from, from + amount, time));
    if (amount > 0) EarnGold.Invoke();
}

platform::Sequence GameController::CountCoins(int from, int to, float time) {
    _displayCoins = from;
    int last = from;
    float elapsed = 0;
    while (elapsed <= time) {
        elapsed += Time().DeltaTime();
        const float t = time <= 0 ? 1.0f : std::min(elapsed / time, 1.0f);
        // Halves to even, as the counter has always rounded. In double: a float cannot hold
        // every count (near the coins' ceiling it rounded past the largest int).
        const int shown = static_cast<int>(std::nearbyint(
            static_cast<double>(from) + static_cast<double>(to - from) * static_cast<double>(t)));
        if (shown != last) {
            _displayCoins = shown;
            last = shown;
        }
        co_await platform::NextFrame();
    }
    _displayCoins = to;
}

void GameController::UpdateHintPrice() {
    _game._hintPriceText->SetText(
        _coins < _tunables._priceHint ? "AD" : std::to_string(_tunables._priceHint));
}

void GameController::UseHint(bool bFree) {
    if (!DEBUG && !bFree && _coins < _tunables._priceHint) {
        ShowPopup("HintNoCash");
        return;
    }
    // A puzzle with every letter shown costs nothing.
    if (!_currentLevel || !_currentLevel->UseHint()) return;
    if (!DEBUG && !bFree) AddCoins(-_tunables._priceHint, 1.0f);
    PlaySet(_sounds._gameUseHint);
}

void GameController::StartAdHint() {
    OfferRewardedAd(kHintOffer, "AdHint", [this] { UseHint(true); });
}
