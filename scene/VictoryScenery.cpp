/*
 * Builds the chest scene under the stage and returns pointers to the pieces the session switches
 * and moves. The glow, stars, confetti and dust belong to the environment, while the chest and its
 * own effects hang on a pivot and travel with it. Everything is built first and switched off last,
 * so the scene starts out of sight with the pivot at its hidden height.
 */
#include "scene/VictoryScenery.h"

#include <vector>

#include "platform/ui/Image.h"
#include "scene/ActivationHooks.h"
#include "scene/Effects.h"
#include "scene/Palette.h"
#include "scene/Stage.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::Color;
using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

constexpr float kChestX = 0;  // the chest stands in the middle of the page

platform::Image& Box(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Color color,
                     float radius = 6, float rotation = 0) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    o.transform().localRotation = rotation;
    auto& image = o.AddComponent<platform::Image>(color, ImageShape::RoundedRect);
    image.cornerRadius = radius;
    return image;
}

void Outlined(platform::Image& image) {
    image.outline = Palette::DarkWood;
    image.outlineWidth = 3;
}

// The chest's drawing under its pivot: its bottom sits on the ground when the pivot is shown.
void BuildChest(SceneObject& pivot, session::VictorySceneryParts& parts) {
    // Offsets below are measured from the chest's bottom. At the shown height the pivot's y and b
    // cancel out, so the body, centred at b + 29 and 58 high, stands exactly on y 0. Changing
    // kChestShownY therefore keeps the chest on the ground.
    const float b = -GameController::kChestShownY * kSceneUnitsPerWorldUnit;
    Outlined(Box(pivot, "Body", {0, b + 29}, {104, 58}, Palette::Wood));
    Box(pivot, "BandLeft", {-32, b + 29}, {10, 55}, Palette::Accent, 2);
    Box(pivot, "BandRight", {32, b + 29}, {10, 55}, Palette::Accent, 2);

    auto& closed = pivot.CreateChild("Closed");
    // The lid spans b + 56 to b + 84 and overlaps the body's top edge at b + 58 by 2, leaving no
    // gap.
    Outlined(Box(closed, "Lid", {0, b + 70}, {112, 28}, Palette::Wood, 10));
    Box(closed, "LidBandLeft", {-32, b + 70}, {10, 25}, Palette::Accent, 2);
    Box(closed, "LidBandRight", {32, b + 70}, {10, 25}, Palette::Accent, 2);
    auto& lock = Box(closed, "Lock", {0, b + 56}, {20, 24}, Palette::Gold, 4);
    lock.outline = Palette::CoinEdge;
    lock.outlineWidth = 2;
    parts._victoryChest_Closed = &closed;

    auto& open = pivot.CreateChild("Open");
    Box(open, "Inside", {0, b + 56}, {96, 12}, Color::Hex(0x4d3220), 4);
    // The coins reach above the dark opening, which ends at b + 62: this one is centred there, so
    // its upper half sticks out.
    Coin(open, "CoinA", {-22, b + 62}, 20);
    Coin(open, "CoinB", {4, b + 65}, 20);
    Coin(open, "CoinC", {26, b + 61}, 20);
    // The lid thrown back, seen edge on.
    Box(open, "Lid", {-30, b + 88}, {96, 16}, Palette::DarkWood, 8, 35);
    open.SetActive(false);
    parts._victoryChest_Open = &open;

    // The fountain of coins while the chest pays out; its glow shrinks away with it.
    auto& fountain = Effect(pivot, "CoinFountain", {0, b + 64}, Looks::CoinFountain());
    // As a child of the fountain's object, the glow goes on and off with it.
    auto& glow = fountain.gameObject().CreateChild("Glow");
    glow.transform().size = {90, 90};
    glow.AddComponent<platform::Image>(
        Color{Palette::Gold.r, Palette::Gold.g, Palette::Gold.b, 0.4f}, ImageShape::Circle);
    parts._victoryCoinsChest = &fountain.gameObject();
    parts._chestSwapVFX = &Effect(pivot, "OpenFlash", {0, b + 50}, Looks::Flash()).gameObject();
    parts._chestCoinsVFX =
        &Effect(pivot, "CoinBurst", {0, b + 64}, Looks::CoinBurst()).gameObject();
}

}  // namespace

session::VictorySceneryParts BuildVictoryScenery(SceneObject& stage) {
    session::VictorySceneryParts parts;
    auto& environment = stage.CreateChild("Victory");
    parts._victoryEnvironment = &environment;

    auto& shine = environment.CreateChild("Shine");
    shine.transform().localPosition = {kChestX, 70};
    // Diameter and opacity of each ring. The discs share a centre, so their layers add up inwards:
    // with ordinary blending the middle reaches about 0.54, while the outer rim stays at 0.16.
    const float rings[][2] = {{250, 0.16f}, {180, 0.22f}, {120, 0.3f}};
    for (const auto& ring : rings) {
        auto& o = shine.CreateChild("Ring");
        o.transform().size = {ring[0], ring[0]};
        o.AddComponent<platform::Image>(
            Color{Palette::Gold.r, Palette::Gold.g, Palette::Gold.b, ring[1]}, ImageShape::Circle);
    }

    parts._victoryStarsVFX =
        &Effect(environment, "Stars", {kChestX, 70}, Looks::Stars()).gameObject();
    parts._victoryConfetiVFX = &ConfettiEffect(environment, "Confetti", {kChestX, 170});

    auto& pivot = environment.CreateChild("ChestPivot");
    pivot.transform().localPosition = {kChestX,
                                       GameController::kChestHiddenY * kSceneUnitsPerWorldUnit};
    BuildChest(pivot, parts);
    pivot.SetActive(false);
    parts._victoryChest_pivot = &pivot;
    // The dust is not on the pivot, so it stays at ground level while the chest moves.
    parts._victoryChest_pivot_vfx =
        &Effect(environment, "ChestDust", {kChestX, 0}, Looks::Dust()).gameObject();

    // Each chest screen starts clean: the effects of the last one are off.
    auto& hooks = environment.AddComponent<ActivationHooks>();
    // The list copies the pointers, so it has to be made after BuildChest and the dust have filled
    // them in. The stars and confetti are not part of it.
    hooks.onDisable =
        [effects = std::vector<SceneObject*>{parts._victoryChest_pivot_vfx, parts._chestSwapVFX,
                                             parts._chestCoinsVFX, parts._victoryCoinsChest}] {
            for (SceneObject* o : effects)
                o->SetActive(false);
        };
    environment.SetActive(false);
    return parts;
}

}  // namespace scene
