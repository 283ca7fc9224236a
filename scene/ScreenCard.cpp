#include "scene/ScreenCard.h"

#include "framework/screens/UIScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"

namespace scene {

ScreenCard BuildScreenCard(platform::SceneObject& view, const char* name, const char* id) {
    auto& page = view.CreateChild(name);
    page.transform().size = {540, 960};
    page.AddComponent<platform::OpacityGroup>(0.0f);
    auto& screen = page.AddComponent<ZYR::UIScreen>();
    screen.id = id;
    screen.IsPopup = true;
    screen.bClosePopupOnEsc = false;
    // A sheet from the ground line of the stage to below the foot of the view, over the clue
    // panel, the letters and the keyboard; its contents are laid out on the card inside it.
    auto& sheet = Panel(page, "Sheet", {0, -191}, {560, 618}, Palette::Card);
    auto& image = *sheet.GetComponent<platform::Image>();
    image.cornerRadius = 28;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    auto& card = sheet.CreateChild("Card");
    card.transform().localPosition = {0, 16};
    card.transform().size = {504, 574};
    return {&screen, &card};
}

}  // namespace scene
