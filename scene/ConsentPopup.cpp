/*
 * Builds the object tree of the consent popup and hands its pieces to a UIConsentPopup component,
 * which the caller gets back by reference. A dimmed page holds the popup and one paper card, and
 * on that card lie three full-size opacity groups, one on top of the other: age question, thanks
 * and ads question. No click handler is attached here: the buttons and groups are only stored in
 * the component's fields. The page is switched off last, once the whole tree is in place.
 */
#include "scene/ConsentPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "scene/LanguageListScreen.h"
#include "scene/LocalizedLabel.h"
#include "scene/Widgets.h"
#include "services/UIConsentPopup.h"

namespace scene {
namespace {

using platform::SceneObject;

constexpr float kCardWidth = 460;
constexpr float kCardHeight = 560;
constexpr float kButtonWidth = 340;

// The groups overlap completely, as all three take the card's full size, and each is created with
// opacity 0. What is visible therefore depends on who raises a group's opacity later.
platform::OpacityGroup& Group(SceneObject& card, const char* name) {
    auto& group = card.CreateChild(name);
    group.transform().size = {kCardWidth, kCardHeight};
    return group.AddComponent<platform::OpacityGroup>(0.0f);
}

// A title with a pencil stroke under it.
void Title(SceneObject& group, const char* key, const char* english) {
    Localize(Text(group, "Title", {0, 222}, {kCardWidth - 40, 56}, english, 34, Palette::Ink), key)
        .bold = true;
    // The title's box is 56 high around y 222, so it ends at 194, and the stroke at 190 falls just
    // beneath it.
    auto& stroke = group.CreateChild("Stroke");
    stroke.transform().localPosition = {0, 190};
    stroke.transform().size = {180, 3};
    stroke.AddComponent<platform::Image>(Palette::Pencil, platform::ImageShape::RoundedRect)
        .cornerRadius = 1.5f;
}

platform::Button& Choice(SceneObject& group, const char* name, float y, const char* key,
                         const char* english, platform::Color color) {
    return Localize(TextButton(group, name, {0, y}, {kButtonWidth, 76}, english, 26, color), key);
}

}  // namespace

ZYR::UIConsentPopup& BuildConsentPopup(SceneObject& layer) {
    auto& holder = layer.CreateChild("Consent");
    // The component sits on the holder and not on the page, so switching the page off does not
    // deactivate the object that carries it.
    auto& consent = holder.AddComponent<ZYR::UIConsentPopup>();
    auto& page = DimmedPage(holder, ZYR::UIConsentPopup::kPopupName);
    consent.popup = &page.AddComponent<platform::Popup>(ZYR::UIConsentPopup::kPopupName);

    auto& card = Panel(page, "Card", {0, 20}, {kCardWidth, kCardHeight}, Palette::Paper);
    auto& cardImage = *card.GetComponent<platform::Image>();
    cardImage.cornerRadius = 24;
    cardImage.outline = Palette::Pencil;
    cardImage.outlineWidth = 2.5f;

    auto& age = Group(card, "AgeScreen");
    Title(age.gameObject(), "Consent.AgeTitle", "How old are you?");
    Localize(
        Text(age.gameObject(), "Body", {0, 100}, {kCardWidth - 60, 130},
             "We ask once, so that the game treats your data the right way.", 24, Palette::Pencil),
        "Consent.AgeBody");
    // The two answers are 76 high around -30 and -130, which leaves a gap of 24 between them.
    consent.plusAgeButton = &Choice(age.gameObject(), "PlusAge", -30, "Consent.AgeOver",
                                    "I am 16 or older", Palette::Accent);
    consent.minorAgeButton = &Choice(age.gameObject(), "MinorAge", -130, "Consent.AgeUnder",
                                     "I am under 16", Palette::Video);
    consent.ageScreen = &age;

    // This line spans -250 to -200, clear of the age buttons, which end at -168, but in the same
    // place as the ads group's lower button.
    auto& thanks = Group(card, "Thanks");
    Localize(Text(thanks.gameObject(), "Text", {0, -225}, {kCardWidth - 60, 50}, "Thank you!", 30,
                  Palette::RightInk),
             "Consent.Thanks")
        .bold = true;
    consent.thanksText = &thanks;

    auto& ads = Group(card, "ConsentScreen");
    Title(ads.gameObject(), "Consent.AdsTitle", "Ads and statistics");
    Localize(Text(ads.gameObject(), "Body", {0, 60}, {kCardWidth - 50, 220},
                  "Videos you choose to watch pay for coins and hints. May we use data about "
                  "your play to pick those ads and to count how the game is played? You can "
                  "change this at any time in the settings.",
                  22, Palette::Pencil),
             "Consent.AdsBody");
    consent.adsYesButton = &Choice(ads.gameObject(), "AdsYes", -110, "Consent.AdsYes",
                                   "Yes, that's fine", Palette::Right);
    consent.adsNoButton =
        &Choice(ads.gameObject(), "AdsNo", -205, "Consent.AdsNo", "No, thanks", Palette::Disabled);
    consent.consentScreen = &ads;

    // The language is asked first on a first launch; the popup waits behind the list.
    consent.holdWhile = [] {
        // The list is looked up on each call because it is built after this popup. With no list
        // there is nothing to wait for, and the popup is not held.
        const LanguageListScreen* list = LanguageListScreen::Instance();
        return list && list->QuestionPending();
    };
    page.SetActive(false);
    return consent;
}

}  // namespace scene
