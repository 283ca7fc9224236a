#include "scene/Stage.h"

#include "platform/ui/Image.h"
#include "scene/DefeatScenery.h"
#include "scene/Effects.h"
#include "scene/Palette.h"
#include "scene/SinkFade.h"
#include "scene/VictoryScenery.h"
#include "session/GameController.h"

namespace scene {

StageParts BuildStage(platform::SceneObject& view) {
    StageParts parts{};
    auto& stage = view.CreateChild("Stage");
    stage.transform().localPosition = {0, kGroundY};
    // Later siblings draw over earlier ones: the chest and the grave rise from behind the gallows
    // and the ground, and the gallows fades out as it sinks into the ground.
    parts.victory = BuildVictoryScenery(stage);
    parts.defeat = BuildDefeatScenery(stage);

    auto& pivot = stage.CreateChild("HangmanPivot");
    const float rest = GameController::_hangmanYUp * kSceneUnitsPerWorldUnit;
    pivot.transform().localPosition = {0, rest};
    auto& sink = pivot.AddComponent<SinkFade>();
    sink.restY = rest;
    sink.depth = 150;
    parts.gallowsPivot = &pivot;
    auto& base = pivot.CreateChild("Base");
    base.transform().localPosition = {0, -rest};
    parts.gallowsDust = &Effect(stage, "HangmanDust", {-50, 0}, Looks::Dust()).gameObject();

    // A strip of grass under a pencil line, level with the foot of the gallows.
    auto& ground = stage.CreateChild("Ground");
    ground.transform().localPosition = {0, -5};
    ground.transform().size = {540, 10};
    ground.AddComponent<platform::Image>(
        platform::Color{Palette::Grass.r, Palette::Grass.g, Palette::Grass.b, 0.55f},
        platform::ImageShape::Rect);
    auto& line = ground.CreateChild("Line");
    line.transform().localPosition = {0, 5};
    line.transform().size = {540, 2.5f};
    line.AddComponent<platform::Image>(
        platform::Color{Palette::Pencil.r, Palette::Pencil.g, Palette::Pencil.b, 0.55f},
        platform::ImageShape::Rect);
    parts.gallowsBase = &base;
    return parts;
}

}  // namespace scene
