/*
 * Builds the leaderboard page and the main-view button that leads to it. The widgets are collected
 * in a Parts struct, which Attach hands to the Leaderboard_ScrollerController; only then are the
 * buttons that call the controller connected. The finished page is left inactive, and an
 * activation hook calls OnShowScreen when it is enabled. The code here sets up layout and wiring,
 * while filling the list and showing the small popups is left to the controller.
 */
#include "scene/LeaderboardScreen.h"

#include "online/Leaderboard_ScrollerController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "scene/ActivationHooks.h"
#include "scene/DisabledLook.h"
#include "scene/LeaderboardRow.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/PlatformIcons.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;

// The list's edges in the card's coordinates: 262 - (-280) = 542 tall with its centre at -9. The
// rules above and below are placed 4 units outside them, so both follow when an edge is moved.
constexpr float kListTop = 262;
constexpr float kListBottom = -280;

// The object must already have an Image, as the panels here do. Returning it lets a caller set the
// corner radius in the same statement.
platform::Image& Outline(SceneObject& o, float width = 2) {
    auto& image = *o.GetComponent<platform::Image>();
    image.outline = Palette::SoftInk;
    image.outlineWidth = width;
    return image;
}

// A small card over the list that grows in and shrinks away (hidden at first).
SceneObject& SmallPopup(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    auto& popup = Panel(parent, name, at, size, Palette::Key);
    Outline(popup).cornerRadius = 20;
    // Both scaled to nothing and inactive, so showing the popup takes activating it as well as
    // growing it.
    popup.transform().localScale = {0, 0};
    popup.SetActive(false);
    return popup;
}

// Gives the DisabledLook both the button and a new opacity group on the same object, which
// therefore covers the button's text too.
void DisabledWhenOff(platform::Button& button) {
    auto& look = button.gameObject().AddComponent<DisabledLook>();
    look.button = &button;
    look.group = &button.gameObject().AddComponent<platform::OpacityGroup>();
}

}  // namespace

// The page keeps game and leaderboard by reference or pointer, so both must outlive it.
Leaderboard_ScrollerController& BuildLeaderboardScreen(SceneObject& layer, GameController& game,
                                                       LeaderboardController& leaderboard) {
    auto& page = DimmedPage(layer, "LeaderboardScreen");
    page.AddComponent<platform::Popup>(kLeaderboardPopup);
    Leaderboard_ScrollerController::Parts parts;
    parts.leaderboard = &leaderboard;
    // A callback instead of a number, so the score is read when it is needed and not frozen at the
    // time of building.
    parts.topScore = [&game] { return game.Score(); };
    parts.cellViewPrefab = BuildLeaderboardRow;

    auto& card = Panel(page, "Card", {0, 0}, {480, 880}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 395}, {420, 60}, "Leaderboard", 40), "Leaderboard.Title")
        .bold = true;

    // The player: a pencil to change the nickname, the nickname, and the score.
    auto& me = Panel(card, "Player", {0, 318}, {440, 76}, Palette::Key);
    Outline(me, 1.5f).cornerRadius = 16;
    auto& edit = Panel(me, "EditName", {-182, 0}, {60, 60}, Palette::Card);
    Outline(edit).cornerRadius = 30;
    Text(edit, "Pencil", {0, 1}, {60, 60}, "\u270E", 32, Palette::Pencil);
    auto& editButton = edit.AddComponent<platform::Button>();
    parts.nickNameText = &Text(me, "NickName", {-26, 0}, {228, 56}, "", 28, Palette::Ink);
    parts.nickNameText->align = platform::TextAlign::Left;
    parts.nickNameText->bold = true;
    Text(me, "Star", {112, 2}, {36, 40}, "\u2605", 28, Palette::Accent);
    parts.scoreText = &Text(me, "Score", {168, 0}, {84, 56}, "", 28, Palette::Pencil);
    parts.scoreText->align = platform::TextAlign::Right;
    parts.scoreText->bold = true;

    Panel(card, "Rule", {0, kListTop + 4}, {440, 2}, Palette::SoftInk);
    auto& listObject = card.CreateChild("List");
    listObject.transform().localPosition = {0, (kListTop + kListBottom) / 2};
    // Wider than a row by 16, and tall enough for about five and a half rows of 100.
    listObject.transform().size = {kLeaderboardRowWidth + 16, kListTop - kListBottom};
    parts.scroller = &listObject.AddComponent<platform::RecyclingListView>();
    Panel(card, "RuleBottom", {0, kListBottom - 4}, {440, 2}, Palette::SoftInk);

    auto& top =
        Localize(TextButton(card, "TopButton", {-112, -322}, {200, 58}, "Top", 26, Palette::Key),
                 "Leaderboard.Top");
    Outline(top.gameObject());
    auto& mine = Localize(
        TextButton(card, "SelfButton", {112, -322}, {200, 58}, "My rank", 26, Palette::Key),
        "Leaderboard.Self");
    Outline(mine.gameObject());
    auto& close = Localize(
        TextButton(card, "CloseButton", {0, -394}, {220, 62}, "Close", 28, Palette::Accent),
        "Leaderboard.Close");
    // Closes the page by the same id that its Popup component was given above.
    close.onClick.Add(&game, [&game] { game.HidePopup(kLeaderboardPopup); });

    // Over the list: the loading card, and under it the card that says the network is away.
    parts.loadingPopup = &SmallPopup(card, "LoadingPopup", {0, 40}, {320, 110});
    Localize(Text(*parts.loadingPopup, "Text", {0, 0}, {300, 60}, "Loading...", 30),
             "Leaderboard.Loading")
        .bold = true;
    parts.noConnectionPopup = &SmallPopup(card, "NoConnectionPopup", {0, -110}, {380, 150});
    Localize(Text(*parts.noConnectionPopup, "Title", {0, 28}, {350, 50}, "No connection", 30,
                  Palette::WrongInk),
             "Leaderboard.NoConnection")
        .bold = true;
    Localize(Text(*parts.noConnectionPopup, "Body", {0, -26}, {350, 50},
                  "Trying again every second...", 22, Palette::SoftInk),
             "Leaderboard.Retrying");

    // The nickname popup covers the whole screen: a name is asked before anything else.
    auto& nameScreen = DimmedPage(page, "NamePopup");
    // Starts at scale zero like the small popups and is switched off below, once its parts are in
    // place.
    nameScreen.transform().localScale = {0, 0};
    parts.nameScreen = &nameScreen;
    auto& nameCard = Panel(nameScreen, "Card", {0, 80}, {440, 380}, Palette::Card);
    nameCard.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(nameCard, "Title", {0, 138}, {400, 56}, "Your nickname", 34), "Nickname.Title")
        .bold = true;
    Localize(Text(nameCard, "Body", {0, 80}, {400, 56}, "Other players see it on the leaderboard.",
                  22, Palette::SoftInk),
             "Nickname.Body");
    auto& box = Panel(nameCard, "Field", {0, 4}, {380, 68}, Palette::Key);
    Outline(box).cornerRadius = 14;
    auto& field = box.CreateChild("Input");
    // 350 wide in a box of 380, which leaves 15 units on either side of the typed text.
    field.transform().size = {350, 60};
    field.AddComponent<platform::Label>("", 30, Palette::Ink).bold = true;
    auto& input = field.AddComponent<platform::TextInput>();
    // Sets the upper limit only; the minimum named in the hint is not enforced by this field's
    // settings.
    input.characterLimit = 24;
    // Has the size and centre of the input, so the hint sits where the typed text will appear.
    input.placeholder = &Localize(
        Text(box, "Placeholder", {0, 0}, {350, 60}, "3 characters or more", 24, Palette::SoftInk),
        "Nickname.Hint");
    parts.nameInput = &input;
    auto& confirm = Localize(
        TextButton(nameCard, "ConfirmButton", {0, -120}, {220, 76}, "OK", 32, Palette::Accent),
        "Popup.Ok");
    DisabledWhenOff(confirm);
    // Gets no click handler here; the controller receives the button with the other parts.
    parts.confirmButton = &confirm;
    nameScreen.SetActive(false);

    auto& controller = page.AddComponent<Leaderboard_ScrollerController>();
    // The parts are moved away here and must not be used afterwards. The handlers below use the
    // controller and the references kept from above.
    controller.Attach(std::move(parts));
    // Connected this late because the controller did not exist when the pencil button was made.
    editButton.onClick.Add(&controller, [&controller] { controller.ShowNameScreen(); });
    top.onClick.Add(&controller, [&controller] { controller.GoToTop(); });
    mine.onClick.Add(&controller, [&controller] { controller.GoToSelf(false); });
    // Set after Attach, so OnShowScreen finds its parts in place. The page is switched off right
    // after, which leaves the first call to the first opening.
    page.AddComponent<ActivationHooks>().onEnable = [&controller] { controller.OnShowScreen(); };
    page.SetActive(false);
    return controller;
}

// Only tells the game about the tap; whether and how the page opens is decided in OnLeaderboards.
// The game is captured by reference and must outlive the button.
void BuildLeaderboardButton(SceneObject& mainView, GameController& game) {
    auto& button = mainView.CreateChild("LeaderboardButton");
    button.transform().localPosition = {138, 422};
    button.transform().size = {72, 72};
    auto& image = button.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    // The icon of size 46 leaves a margin inside the circle of 72 and sits 2 units above its
    // centre.
    PodiumIcon(button, 46).transform().localPosition = {0, 2};
    button.AddComponent<platform::Button>().onClick.Add(&game, [&game] { game.OnLeaderboards(); });
}

}  // namespace scene
