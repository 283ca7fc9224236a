/*
 * Builds the shop page and two small popups, one for coins received and one for a video closed too
 * early. The shop's offers are assembled by two helpers that create the nodes and record in one
 * parts struct the pointers the game needs; BuildShopScreen returns that struct with the screen
 * and the balance label. Taps go straight to the game's handlers, and showing or hiding the shop
 * tells the game to start or stop updating the free gift. The popups are built inactive and are
 * closed through the game by name.
 */
#include "scene/ShopScreen.h"

#include "framework/profile/TimerDisplayComponent.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/VideoOfferGate.h"
#include "scene/Widgets.h"
#include "session/GameController.h"
#include "session/UIPopupRewardCoins.h"

namespace scene {
namespace {

using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kOfferSize{390, 116};

// A look fills the whole offer and is centred on it, so looks stacked in one offer cover each
// other exactly and can be swapped without moving anything.
SceneObject& Look(SceneObject& parent, const char* name, platform::Color color) {
    auto& o = Panel(parent, name, {0, 0}, kOfferSize, color);
    o.GetComponent<platform::Image>()->cornerRadius = 22;
    return o;
}

// A wrapped present: a box, its lid and a ribbon.
void Gift(SceneObject& parent, Vec2 at) {
    auto& gift = parent.CreateChild("Gift");
    gift.transform().localPosition = at;
    auto box = [&gift](const char* name, Vec2 p, Vec2 size, platform::Color color) {
        auto& o = gift.CreateChild(name);
        o.transform().localPosition = p;
        o.transform().size = size;
        o.AddComponent<platform::Image>(color, ImageShape::RoundedRect).cornerRadius = 4;
    };
    // The pieces are made from back to front, since later siblings draw over earlier ones. The box
    // reaches from -27 to 11 and the lid from 7 to 21, so they overlap by 4 units; the upright
    // ribbon, from -27 to 21, runs over both from foot to top.
    box("Box", {0, -8}, {50, 38}, Palette::Wrong);
    box("Lid", {0, 14}, {58, 14}, Palette::Wrong);
    box("RibbonDown", {0, -3}, {10, 48}, Palette::Gold);
    box("RibbonAcross", {0, 14}, {58, 5}, Palette::Gold);
    box("BowLeft", {-9, 26}, {16, 10}, Palette::Gold);
    box("BowRight", {9, 26}, {16, 10}, Palette::Gold);
}

void BuildFreeGift(SceneObject& card, GameController& game, session::ShopScreenParts& parts,
                   float y) {
    auto& offer = card.CreateChild("FreeGift");
    offer.transform().localPosition = {0, y};
    offer.transform().size = kOfferSize;
    // Ready, the gift glows in the accent colour; waiting, it is greyed out with its timer.
    parts._freeCoinsReady = &Look(offer, "Ready", Palette::Accent);
    parts._freeCoinsNotReady = &Look(offer, "NotReady", Palette::Disabled);
    // Both looks exist from the start and the offer begins as ready; the game gets both pointers
    // through the parts and can swap them later.
    parts._freeCoinsNotReady->SetActive(false);
    Gift(offer, {-140, 0});
    // The two-line texts need a box narrower than both lines together, so that they break at
    // their line break.
    auto& text = Text(offer, "Text", {50, 0}, {270, 104}, "Free gift\n+200", 26, Palette::Ink);
    text.bold = true;
    parts._freeCoinsText = &text;
    // The daily gift's timer writes the label while the shop is open; the game words it.
    parts._freeCoinsTimer = &text.gameObject().AddComponent<ZYR::TimerDisplayComponent>();
    // The timer is built switched off, so the label keeps its first text until the timer is
    // enabled.
    parts._freeCoinsTimer->SetEnabled(false);
    // The timer shows and hides its label through an opacity group; this one lets taps through to
    // the gift under the label.
    text.gameObject().AddComponent<platform::OpacityGroup>().blocksRaycasts = false;
    // The button belongs to the offer itself rather than to one of its looks, so it stays in place
    // whichever look is active.
    offer.AddComponent<platform::Button>().onClick.Add(&game, [&game] { game.OnFreeCoins(); });
}

void BuildVideoOffer(SceneObject& card, GameController& game, session::ShopScreenParts& parts,
                     float y) {
    auto& offer = card.CreateChild("WatchVideo");
    offer.transform().localPosition = {0, y};
    offer.transform().size = kOfferSize;
    Look(offer, "Look", Palette::Video);
    auto& play = offer.CreateChild("PlayMark");
    play.transform().localPosition = {-140, 0};
    play.transform().size = {64, 64};
    play.AddComponent<platform::Image>(Palette::Card, ImageShape::Circle);
    Text(play, "Play", {3, 0}, {64, 64}, "\u25B6", 30, Palette::Video);
    auto& text = Text(offer, "Text", {50, 0}, {270, 104}, "Watch a video\n+100", 26, Palette::Card);
    text.bold = true;
    parts.AdCoinsText_ = &text;
    // As with the free gift, the whole offer is the button, not just the play mark or the text.
    auto& button = offer.AddComponent<platform::Button>();
    button.onClick.Add(&game, [&game] { game.OnAdCoins(); });
    // The y is reckoned in the card's coordinates: with the offer at -82 it comes to -158, midway
    // between the offer's lower edge at -140 and the top of the Back button at -176.
    GateOnVideo(button, {0, y - 76}, 20);
}

}  // namespace

ShopParts BuildShopScreen(SceneObject& layer, GameController& game) {
    auto& page = DimmedPage(layer, "ShopScreen");
    // The shop starts transparent instead of inactive, unlike the popups below, because it is run
    // by a UIScreen and not by a Popup component.
    page.GetComponent<platform::OpacityGroup>()->alpha = 0;
    auto& screen = page.AddComponent<ZYR::UIScreen>();
    screen.id = "shop";
    screen.IsPopup = true;
    // The two hooks form a pair: whatever the game starts on show with true, it is told to end on
    // hide with false. Both hold the game by reference, so it has to outlive this page.
    screen.OnShow.push_back([&game] { game.OnUpdateFreeCoins(true); });
    screen.OnHide.push_back([&game] { game.OnUpdateFreeCoins(false); });

    auto& card = Panel(page, "Card", {0, 0}, {450, 600}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 26;
    Localize(Text(card, "Title", {0, 244}, {400, 64}, "Shop", 46), "Shop.Title").bold = true;

    auto& wallet = Panel(card, "Balance", {0, 170}, {190, 60}, Palette::Key);
    auto& walletImage = *wallet.GetComponent<platform::Image>();
    walletImage.cornerRadius = 28;
    walletImage.outline = Palette::SoftInk;
    walletImage.outlineWidth = 1.5f;
    Coin(wallet, "Coin", {-58, 0}, 36);
    auto& balance = Text(wallet, "Count", {20, 0}, {120, 52}, "0", 30);
    balance.bold = true;

    // Each helper fills only its own members of this struct, so both must run before it is
    // returned.
    session::ShopScreenParts offers;
    // The offers are 138 units apart and 116 high, which leaves a gap of 22 between them.
    BuildFreeGift(card, game, offers, 56);
    BuildVideoOffer(card, game, offers, -82);
    auto& close = Localize(
        TextButton(card, "Close", {0, -214}, {220, 76}, "Back", 32, Palette::SoftInk), "Shop.Back");
    // Closing goes through the screen controller with the same id that was given to the screen
    // above; a change to one must be made to the other.
    close.onClick.Add(&game, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("shop");
    });
    return {&screen, &balance, offers};
}

void BuildCoinsPopup(SceneObject& layer, GameController& game) {
    auto& popup = DimmedPage(layer, "FreeCoins");
    popup.AddComponent<platform::Popup>("FreeCoins");
    auto& card = Panel(popup, "Card", {0, 40}, {400, 380}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Coin(card, "Coin", {0, 100}, 96);
    auto& text = Text(card, "Text", {0, -4}, {260, 130}, "", 36);
    text.bold = true;
    // The label starts empty and is handed to the reward component, which is what has to put the
    // amount in it.
    popup.AddComponent<UIPopupRewardCoins>()._text = &text;
    auto& ok = Localize(
        TextButton(card, "OkButton", {0, -126}, {200, 76}, "OK", 34, Palette::Accent), "Popup.Ok");
    // The name must match the one given to the Popup component above, since the game finds the
    // popup by it.
    ok.onClick.Add(&game, [&game] { game.HidePopup("FreeCoins"); });
    popup.SetActive(false);
}

void BuildAdSkippedPopup(SceneObject& layer, GameController& game) {
    auto& popup = DimmedPage(layer, "AdSkipped");
    popup.AddComponent<platform::Popup>("AdSkipped");
    auto& card = Panel(popup, "Card", {0, 40}, {420, 300}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    // This message is fixed, so localizing the label is enough and no extra component is needed to
    // fill it.
    auto& text = Localize(
        Text(card, "Text", {0, 50}, {340, 130}, "Watch the whole video to get the reward", 30),
        "Ad.Skipped");
    text.bold = true;
    auto& ok = Localize(
        TextButton(card, "OkButton", {0, -84}, {200, 76}, "OK", 34, Palette::Accent), "Popup.Ok");
    ok.onClick.Add(&game, [&game] { game.HidePopup("AdSkipped"); });
    popup.SetActive(false);
}

}  // namespace scene
