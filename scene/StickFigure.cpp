/*
 * Draws the gallows figure and the small defeat figure out of scene objects and hands the
 * transforms of their parts to the components that move them. The gallows figure is laid out at
 * full size first, wired to its controller, then scaled down to nothing. The picture reuses that
 * build and brings the scales back. The defeat figure hangs its limbs on pivots instead, so an arm
 * can turn about its shoulder. Positions are the centres of the parts, with y growing upwards.
 */
#include "scene/StickFigure.h"

#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "scene/FigurePose.h"
#include "scene/Palette.h"
#include "session/StickManAnimatorController.h"
#include "session/StickmanController.h"

namespace scene {
namespace {

constexpr float kStroke = 7;

platform::SceneObject& Stroke(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                              platform::Vec2 size, float rotation = 0) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    o.transform().localRotation = rotation;
    auto& image =
        o.AddComponent<platform::Image>(Palette::Pencil, platform::ImageShape::RoundedRect);
    // Half of kStroke, 3.5, gives a stroke 7 wide fully round ends.
    image.cornerRadius = kStroke / 2;
    return o;
}

// A limb that turns about its upper end: a pivot with the stroke hanging below it.
platform::Transform& Limb(platform::SceneObject& parent, const char* name, platform::Vec2 joint,
                          float length, float width) {
    auto& pivot = parent.CreateChild(name);
    pivot.transform().localPosition = joint;
    // The centre lies half a length below the pivot, which puts the upper end on the joint and
    // makes a turn of the pivot swing the limb.
    Stroke(pivot, "Stroke", {0, -length / 2}, {width, length});
    return pivot.transform();
}

}  // namespace

ZYR::StickmanController& BuildStickFigure(platform::SceneObject& parent) {
    auto& gallows = parent.CreateChild("Gallows");
    Stroke(gallows, "Base", {-10, -110}, {170, kStroke});
    Stroke(gallows, "Post", {-70, 0}, {kStroke, 220});
    Stroke(gallows, "Beam", {-5, 108}, {136, kStroke});
    // At 45 degrees the 56 long brace spans about 40 each way, from the post near x -68 to just
    // under the beam near y 102.
    Stroke(gallows, "Brace", {-48, 82}, {kStroke, 56}, -45);

    auto& figure = parent.CreateChild("Figure");
    auto& controller = figure.AddComponent<ZYR::StickmanController>();
    // The rope hangs from the beam and grows downwards from its top.
    auto& rope = Stroke(figure, "Rope", {58, 92}, {4, 34});
    auto& head = figure.CreateChild("Head");
    // The head reaches from y 30 to 74: its bottom meets the torso's top at 31 and its top touches
    // the rope's lower end at 75.
    head.transform().localPosition = {58, 52};
    head.transform().size = {44, 44};
    auto& face = head.AddComponent<platform::Image>(Palette::Paper, platform::ImageShape::Circle);
    face.outline = Palette::Pencil;
    face.outlineWidth = 5;
    // A cloth mask over the lower face, with its strap; the remote settings may take it off.
    auto& mask = head.CreateChild("Mask");
    mask.transform().localPosition = {0, -8};
    Stroke(mask, "Strap", {0, 4}, {42, 2});
    auto& cloth = mask.CreateChild("Cloth");
    cloth.transform().size = {30, 15};
    auto& clothImage = cloth.AddComponent<platform::Image>(platform::Color::Hex(0x9fd3e8),
                                                           platform::ImageShape::RoundedRect);
    clothImage.cornerRadius = 6;
    clothImage.outline = Palette::Pencil;
    clothImage.outlineWidth = 2;
    // A bowler hat: a wide brim with a round-topped crown and a band, drawn as one part.
    auto& hat = figure.CreateChild("Hat");
    // The hat is a child of the figure, so it scales as a part of its own; the mask is a child of
    // the head and follows the head's scale.
    hat.transform().localPosition = {58, 74};
    auto& brim = Stroke(hat, "Brim", {0, 0}, {52, 6});
    // Stroke paints in pencil, so its image is fetched again to change the colour.
    brim.GetComponent<platform::Image>()->color = Palette::Ink;
    auto& crown = hat.CreateChild("Crown");
    crown.transform().localPosition = {0, 12};
    crown.transform().size = {32, 24};
    auto& crownImage =
        crown.AddComponent<platform::Image>(Palette::Ink, platform::ImageShape::RoundedRect);
    crownImage.cornerRadius = 10;
    auto& band = Stroke(hat, "Band", {0, 5}, {32, 5});
    band.GetComponent<platform::Image>()->color = Palette::Wrong;
    auto& torso = Stroke(figure, "Torso", {58, 0}, {kStroke, 62});
    auto& armLeft = Stroke(figure, "ArmLeft", {44, 2}, {kStroke, 40}, -40);
    auto& armRight = Stroke(figure, "ArmRight", {72, 2}, {kStroke, 40}, 40);
    // A stroke turns about its centre, so the centres are set off sideways: this one is 11 left of
    // the torso, and the turn of 22 degrees brings the upper end back by about 8.
    auto& legLeft = Stroke(figure, "LegLeft", {47, -48}, {kStroke, 44}, -22);
    auto& legRight = Stroke(figure, "LegRight", {69, -48}, {kStroke, 44}, 22);

    // Two empty markers that draw nothing. The first lies on the head's centre, the second on the
    // torso's built position, so moving the head or torso means moving its marker too.
    auto& hidden = figure.CreateChild("TorsoHidden");
    hidden.transform().localPosition = {58, 52};
    auto& shown = figure.CreateChild("TorsoShown");
    shown.transform().localPosition = {58, 0};

    controller._rope = &rope.transform();
    controller._head = &head.transform();
    controller._hat = &hat.transform();
    controller._torso = &torso.transform();
    controller._armLeft = &armLeft.transform();
    controller._armRight = &armRight.transform();
    controller._legLeft = &legLeft.transform();
    controller._legRight = &legRight.transform();
    controller._torsoLocation_Hidden = &hidden.transform();
    controller._torsoLocation_Shown = &shown.transform();
    controller._ropeHeight = 1;
    // Start hidden; the first round start clears the figure properly.
    for (auto* part : {&rope, &head, &hat, &torso, &armLeft, &armRight, &legLeft, &legRight}) {
        // The parts stay active and merely have no size; the two markers are not in this list.
        part->transform().localScale = {0, 0};
    }
    // The loop above cleared both axes. The rope gets its width back, so only its height is left
    // to grow.
    rope.transform().localScale = {1, 0};
    rope.SetActive(false);
    return controller;
}

void BuildStickFigurePicture(platform::SceneObject& parent) {
    BuildStickFigure(parent);
    // The lookup goes by name, so the parent should hold no other child called Figure.
    platform::SceneObject* figure = parent.Find("Figure");
    // The scales are written by hand below, so the controller is switched off here.
    figure->GetComponent<ZYR::StickmanController>()->SetEnabled(false);
    // The picture's figure goes bare-faced; only the player's figure wears the mask.
    figure->Find("Head/Mask")->SetActive(false);
    for (const auto& part : figure->Children())
        part->transform().localScale = {1, 1};
    // Scaling alone would not show the rope, because the build also left it inactive.
    figure->Find("Rope")->SetActive(true);
}

ZYR::StickManAnimatorController& BuildDefeatFigure(platform::SceneObject& parent) {
    constexpr float kLimb = 5;
    auto& guy = parent.CreateChild("Guy");
    auto& animator = guy.AddComponent<platform::Animator>();
    auto& controller = guy.AddComponent<ZYR::StickManAnimatorController>();
    controller._animator = &animator;
    auto& body = guy.CreateChild("Body");
    // A 32 long leg turned 18 degrees drops about 30.4, so from a hip at y 30 the foot lands level
    // with the origin.
    Limb(body, "LegLeft", {0, 30}, 32, kLimb).localRotation = -18;
    Limb(body, "LegRight", {0, 30}, 32, kLimb).localRotation = 18;
    Stroke(body, "Torso", {0, 46}, {kLimb, 36});
    // The arms are kept for the pose to turn; the legs are not handed on and keep the stance set
    // above.
    auto& armLeft = Limb(body, "ArmLeft", {0, 60}, 28, kLimb);
    auto& armRight = Limb(body, "ArmRight", {0, 60}, 28, kLimb);
    auto& head = body.CreateChild("Head");
    head.transform().localPosition = {0, 76};
    head.transform().size = {26, 26};
    auto& face = head.AddComponent<platform::Image>(Palette::Paper, platform::ImageShape::Circle);
    face.outline = Palette::Pencil;
    face.outlineWidth = 4;
    auto& pose = guy.AddComponent<FigurePose>();
    // The controller and the pose must share this one animator, as the pose follows what the
    // controller plays on it.
    pose.animator = &animator;
    pose.body = &body.transform();
    pose.armLeft = &armLeft;
    pose.armRight = &armRight;
    return controller;
}

}  // namespace scene
