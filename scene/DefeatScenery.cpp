/*
 * Builds the scenery of a lost round as one hidden environment on the stage and returns pointers
 * to the parts the session drives. The stone and the stick man are children of one grave object,
 * so moving that object carries both. The grave starts at its hidden height and inactive; nothing
 * here raises it. Each time the environment is switched on, a hook restores the stick man,
 * whatever state the previous round left him in.
 */
#include "scene/DefeatScenery.h"

#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/ActivationHooks.h"
#include "scene/Effects.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Stage.h"
#include "scene/StickFigure.h"
#include "scene/Widgets.h"
#include "session/GameController.h"
#include "session/StickManAnimatorController.h"

namespace scene {
namespace {

using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

constexpr float kGraveX = -40;

SceneObject& Shape(SceneObject& parent, const char* name, Vec2 at, Vec2 size, platform::Color color,
                   ImageShape shape) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    o.AddComponent<platform::Image>(color, shape).cornerRadius = 4;
    return o;
}

// A rounded headstone whose foot is on the ground when the pivot is risen.
void BuildStone(SceneObject& grave) {
    // Cancels the height of the risen pivot, so that b is ground level in the grave's own
    // coordinates. If the pivot rises to 100 scene units, b is -100 and the foot lies at 0.
    const float b = -GameController::kGraveShownY * kSceneUnitsPerWorldUnit;
    constexpr float kWidth = 84;
    constexpr float kBlock = 58;
    // A circle of 84 centred on the block's top edge: its upper half forms the rounded head,
    // reaching b + 100, and the block covers most of the lower half.
    auto& arch =
        Shape(grave, "Arch", {0, b + kBlock}, {kWidth, kWidth}, Palette::Stone, ImageShape::Circle);
    auto& archImage = *arch.GetComponent<platform::Image>();
    archImage.outline = Palette::Pencil;
    archImage.outlineWidth = 3;
    Shape(grave, "Block", {0, b + kBlock / 2}, {kWidth - 5, kBlock}, Palette::Stone,
          ImageShape::Rect);
    // Thin strips continue the arch's outline down the block. Centred at 40.5 and 3 wide, they end
    // at 42, flush with the circle's radius.
    for (float side : {-1.0f, 1.0f}) {
        Shape(grave, side < 0 ? "SideLeft" : "SideRight",
              {side * (kWidth / 2 - 1.5f), b + kBlock / 2}, {3, kBlock}, Palette::Pencil,
              ImageShape::Rect);
    }
    auto& rip = Localize(Text(grave, "RIP", {0, b + 58}, {80, 34}, "RIP", 24, Palette::SoftInk),
                         "Defeat.Grave");
    rip.bold = true;
    Shape(grave, "Line", {0, b + 36}, {44, 3}, Palette::SoftInk, ImageShape::Rect);
    Shape(grave, "Grass", {0, b + 4}, {104, 10}, Palette::Grass, ImageShape::RoundedRect);
}

}  // namespace

session::DefeatSceneryParts BuildDefeatScenery(SceneObject& stage) {
    session::DefeatSceneryParts parts;
    auto& environment = stage.CreateChild("Defeat");
    parts._defeatEnvironment = &environment;
    parts._defeatEnv_VFX = &Effect(environment, "Mist", {kGraveX, 50}, Looks::Mist()).gameObject();

    auto& grave = environment.CreateChild("Grave");
    grave.transform().localPosition = {kGraveX,
                                       GameController::kGraveHiddenY * kSceneUnitsPerWorldUnit};
    BuildStone(grave);
    // The stick man stands beside the grave and rises and sinks with it.
    auto& guy = BuildDefeatFigure(grave);
    // Uses the same offset as the stone's foot, so both stand on one ground line once the grave
    // has risen.
    guy.gameObject().transform().localPosition = {
        88, -GameController::kGraveShownY * kSceneUnitsPerWorldUnit};
    grave.SetActive(false);
    parts._defeatGrave = &grave;
    parts._defeatAnimaedGuy = &guy;
    parts._defeatGraveVFX =
        &Effect(environment, "GraveDust", {kGraveX, 0}, Looks::Dust()).gameObject();

    // A revive sends the stick man away; the next lost round brings him back on his feet.
    auto& hooks = environment.AddComponent<ActivationHooks>();
    // The figure is activated before its animator is touched, and both flags are cleared so that
    // an earlier defeat's pose does not carry over.
    hooks.onEnable = [&guy] {
        guy.gameObject().SetActive(true);
        if (guy._animator) {
            guy._animator->SetBool("isDead", false);
            guy._animator->SetBool("inPain", false);
        }
    };
    // Comes after the hook is installed, so the next activation already resets the figure.
    environment.SetActive(false);
    return parts;
}

}  // namespace scene
