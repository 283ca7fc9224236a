/*
 * Two builders each place a captioned button on a given layout, and the click handler of both
 * calls GameController::OnChooseCategory. The second also covers its button with a lock card and
 * returns pointers to the button, card and wins text, through which the session drives them; no
 * win count is read here.
 */
#include "scene/CategoryButtons.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {

using platform::SceneObject;
using platform::Vec2;

platform::Button& BuildCategoriesButton(SceneObject& layout, GameController& game, Vec2 at) {
    auto& button = Localize(
        TextButton(layout, "CategoriesButton", at, {216, 72}, "Categories", 28, Palette::Card),
        "Main.Categories");
    auto& image = *button.gameObject().GetComponent<platform::Image>();
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    // The handler holds a reference to game, so game must outlive the button or the handler.
    button.onClick.Add(&game, [&game] { game.OnChooseCategory(); });
    return button;
}

session::ExtraContentParts BuildExtraContentButton(SceneObject& layout, GameController& game,
                                                   Vec2 at) {
    // Shared by button and lock, so the card covers the button edge to edge.
    constexpr Vec2 kSize{452, 56};
    auto& button = Localize(
        TextButton(layout, "ExtraContentButton", at, kSize, "More puzzles", 28, Palette::Video),
        "Main.ExtraContent");
    button.onClick.Add(&game, [&game] { game.OnChooseCategory(); });
    // Locked, a grey card lies over the button: a padlock and the wins still needed.
    auto& lock = Panel(button.gameObject(), "Lock", {0, 0}, kSize, Palette::Disabled);
    auto& lockImage = *lock.GetComponent<platform::Image>();
    lockImage.outline = Palette::SoftInk;
    lockImage.outlineWidth = 1.5f;
    auto& shackle = lock.CreateChild("Shackle");
    shackle.transform().localPosition = {-112, 9};
    shackle.transform().size = {20, 22};
    // A fully transparent fill leaves just the outline, a ring.
    auto& ring = shackle.AddComponent<platform::Image>(platform::Color{0, 0, 0, 0},
                                                       platform::ImageShape::Circle);
    ring.outline = Palette::Pencil;
    ring.outlineWidth = 4;
    // The body spans y -18 to 6 and the ring -2 to 20, so the overlap hides the ring's foot and
    // leaves an arch.
    auto& body = Panel(lock, "Padlock", {-112, -6}, {30, 24}, Palette::Pencil);
    body.GetComponent<platform::Image>()->cornerRadius = 5;
    // The box starts at x -94, just right of the padlock's edge at -97.
    auto& wins = Text(lock, "WinsText", {26, 0}, {240, 48}, "WIN 5 GAMES", 26, Palette::Ink);
    wins.bold = true;
    session::ExtraContentParts parts;
    parts._extraConentWinsText = &wins;
    parts._extraContentButton = &button;
    parts._extraContentLock = &lock;
    return parts;
}

}  // namespace scene
