#include "scene/PetScenery.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "companions/CanvasHitTest.h"
#include "companions/PetAnimator.h"
#include "companions/PetController.h"
#include "companions/PetEvents.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/Path.h"
#include "platform/scene/PathMover.h"
#include "platform/ui/Image.h"
#include "scene/MainScene.h"
#include "scene/Palette.h"
#include "scene/PetCues.h"
#include "scene/PetPose.h"
#include "scene/Stage.h"

namespace scene {
namespace {

using platform::Color;
using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

constexpr Color kFur = Color::Hex(0xf4c27a);
constexpr Color kStripe = Color::Hex(0xd9954a);
constexpr Color kNose = Color::Hex(0xe88a8a);
constexpr float kGround = kGameViewY + kGroundY;
constexpr float kHomeGround = kMainViewY - 150;

SceneObject& Shape(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Color color,
                   ImageShape shape, float rotation = 0) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    o.transform().localRotation = rotation;
    auto& image = o.AddComponent<platform::Image>(color, shape);
    image.cornerRadius = std::min(size.x, size.y) / 2;
    return o;
}

// A pencil-edged shape: the fur with the outline of the game's strokes.
SceneObject& Inked(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Color color,
                   ImageShape shape, float rotation = 0) {
    auto& o = Shape(parent, name, at, size, color, shape, rotation);
    auto& image = *o.GetComponent<platform::Image>();
    image.outline = Palette::Pencil;
    image.outlineWidth = 2.5f;
    return o;
}

// A limb or the tail: a pivot with the stroke hanging from it (or standing up, for the tail).
platform::Transform& Limb(SceneObject& parent, const char* name, Vec2 joint, float length,
                          float width, float direction) {
    auto& pivot = parent.CreateChild(name);
    pivot.transform().localPosition = joint;
    // A turned stroke draws without an outline: a pencil stroke behind the fur stands for it.
    Shape(pivot, "Pencil", {0, direction * length / 2}, {width + 4, length + 4}, Palette::Pencil,
          ImageShape::RoundedRect);
    Shape(pivot, "Stroke", {0, direction * length / 2}, {width, length}, kFur,
          ImageShape::RoundedRect);
    return pivot.transform();
}

platform::Path& MakePath(SceneObject& paths, const char* name, std::vector<Vec2> points,
                         bool loop) {
    auto& path = paths.CreateChild(name).AddComponent<platform::Path>();
    path.points = std::move(points);
    path.loop = loop;
    return path;
}

// A puff of dust where a paw lands.
// Dust from a paw; a walking paw raises less of it than a running one.
platform::ParticleEffect& Puff(SceneObject& parent, const char* name, Vec2 at, bool soft = false) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    auto& puff = o.AddComponent<platform::ParticleEffect>();
    puff.startColor = Color::Hex(0xb8ad9c, soft ? 0.5f : 0.7f);
    puff.shape = platform::ParticleShape::Dot;
    puff.burst = soft ? 2 : 3;
    puff.lifetime = 0.45f;
    puff.speed = 40;
    puff.spreadDegrees = 80;
    puff.gravity = 30;
    puff.size = soft ? 5.0f : 7.0f;
    puff.maxParticles = 24;
    return puff;
}

// The cat, side-on and facing right, its feet at the object's origin.
PetPose::Parts DrawCat(SceneObject& pet) {
    PetPose::Parts parts;
    auto& body = pet.CreateChild("Body");
    parts.body = &body.transform();
    auto& side = body.CreateChild("Side");
    parts.side = &side.transform();
    parts.tail = &Limb(side, "Tail", {-22, 28}, 26, 7, 1);
    // The far legs first, so that the body and the near legs draw over them.
    parts.legs[1] = &Limb(side, "FrontFar", {16, 22}, 20, 7, -1);
    parts.legs[3] = &Limb(side, "BackFar", {-14, 22}, 20, 7, -1);
    Inked(side, "Torso", {0, 27}, {52, 24}, kFur, ImageShape::RoundedRect);
    for (float x : {-10.0f, 0.0f, 10.0f}) {
        auto& stripe = Shape(side, "Stripe", {x, 34}, {4, 10}, kStripe, ImageShape::RoundedRect);
        stripe.transform().localRotation = 10;
    }
    parts.legs[0] = &Limb(side, "FrontNear", {12, 20}, 20, 7, -1);
    parts.legs[2] = &Limb(side, "BackNear", {-18, 20}, 20, 7, -1);

    auto& head = body.CreateChild("Head");
    parts.head = &head.transform();
    for (float side_ : {-1.0f, 1.0f}) {
        const bool left = side_ < 0;
        Shape(head, left ? "EarLeftPencil" : "EarRightPencil", {side_ * 8, 13}, {16, 17},
              Palette::Pencil, ImageShape::Triangle, -side_ * 12);
        Shape(head, left ? "EarLeft" : "EarRight", {side_ * 8, 12.5f}, {10, 11}, kFur,
              ImageShape::Triangle, -side_ * 12);
    }
    Inked(head, "Face", {0, 0}, {30, 28}, kFur, ImageShape::RoundedRect);
    for (int i = 0; i < 2; ++i) {
        auto& eye = Shape(head, i == 0 ? "EyeLeft" : "EyeRight", {i == 0 ? -6.0f : 6.0f, 2}, {4, 7},
                          Palette::Ink, ImageShape::RoundedRect);
        parts.eyes[i] = &eye.transform();
    }
    Shape(head, "Nose", {0, -4}, {6, 5}, kNose, ImageShape::Triangle, 180);
    for (float side_ : {-1.0f, 1.0f}) {
        Shape(head, side_ < 0 ? "WhiskerLeft" : "WhiskerRight", {side_ * 13, -5}, {12, 1.5f},
              Palette::Pencil, ImageShape::Rect, side_ * 8);
    }
    // A sleeper's "z", drawn in three strokes (a letter, not a word to translate).
    auto& z = body.CreateChild("Snooze");
    Shape(z, "Top", {0, 5}, {11, 2.5f}, Palette::SoftInk, ImageShape::RoundedRect);
    Shape(z, "Slant", {0, 0}, {2.5f, 13}, Palette::SoftInk, ImageShape::RoundedRect, -48);
    Shape(z, "Bottom", {0, -5}, {11, 2.5f}, Palette::SoftInk, ImageShape::RoundedRect);
    parts.snooze = &z.transform();
    return parts;
}

}  // namespace

companions::PetController& BuildPetScenery(SceneObject& root, GameController& game) {
    SceneObject* gameView = root.Find("GameView");
    const int gameViewIndex = gameView ? gameView->SiblingIndex() : -1;

    auto& paths = root.CreateChild("PetPaths");
    companions::PetController::Parts parts;
    // In the menus: a stroll in the gap between the emblem and PLAY, a look at the player at one
    // end, a greeting hop at the other.
    parts._path_Main_A = &MakePath(paths, "Home", {{-170, kHomeGround}, {170, kHomeGround}}, true);
    // In a round: the spot left of the gallows, and a second place right of it to wander to.
    parts._path_Game_A = &MakePath(paths, "Game", {kPetGameSpot, {80, kGround}}, true);
    // A win: laps across the whole stage, hopping at the marks.
    parts._path_Victory = &MakePath(paths, "Victory", {{330, kGround}, {-330, kGround}}, true);
    // A loss: round the spot, then to the left of the grave, where it falls asleep.
    parts._path_Defeat = &MakePath(paths, "Defeat", {{-250, kGround}, {-122, kGround}}, false);
    parts._path_Chest = &MakePath(paths, "Chest", {{-150, kGround}, {150, kGround}}, false);
    for (float x : {-120.0f, 160.0f}) {
        auto& trigger = paths.CreateChild("JumpTrigger");
        trigger.transform().localPosition = {x, kGround + 10};
        trigger.transform().size = {12, 40};
        parts.jumpTriggers.push_back(&trigger);
    }

    auto& pet = root.CreateChild("Pet");
    pet.transform().localPosition = {-170, kHomeGround};
    auto& mover = pet.AddComponent<platform::PathMover>();
    parts._pathMover = &mover;
    auto& controller = pet.AddComponent<companions::PetController>();
    PetPose::Parts look = DrawCat(pet);
    SceneObject& body = look.body->Object();
    auto& animator = body.AddComponent<companions::PetAnimator>();
    auto& steps = body.AddComponent<companions::PetEvents>();
    steps.FrontSteps = {&Puff(*look.side->Object().Parent(), "PuffFront", {14, 0})};
    steps.BackSteps = {&Puff(body, "PuffBack", {-16, 0})};
    steps.LeftSteps = {&Puff(*look.side->Object().Parent(), "StepFront", {12, 0}, true)};
    steps.RightSteps = {&Puff(body, "StepBack", {-16, 0}, true)};
    look.animator = &animator;
    look.steps = &steps;
    look.heading = &controller;
    body.AddComponent<PetPose>().Attach(look);

    parts._animator = &animator;
    parts._hangman = root.Find("GameView/Stage/HangmanPivot/Base/Hangman");
    parts._skull = root.Find("GameView/Stage/Defeat/Grave");
    auto* camera =
        root.Find("Camera") ? root.Find("Camera")->GetComponent<platform::Camera>() : nullptr;
    parts.cam = camera;
    auto& cues = pet.AddComponent<PetCues>();
    cues.game = &game;
    cues.camera = camera ? &camera->gameObject().transform() : nullptr;
    controller.Attach(std::move(parts));
    auto hitTest = std::make_shared<companions::CanvasHitTest>(
        root.GetEngine(), [&controller] { return controller.Projection(); },
        std::vector<const SceneObject*>{root.Find("GameView/PuzzleGrid")});
    controller.SetHitTest(std::move(hitTest));

    // Behind the game view and the menu: move what was built after the game view behind the pet.
    if (gameViewIndex >= 0) {
        std::vector<SceneObject*> later;
        for (size_t i = static_cast<size_t>(gameViewIndex); i < root.ChildCount(); ++i) {
            SceneObject* child = root.Child(i);
            if (child != &paths && child != &pet) later.push_back(child);
        }
        for (SceneObject* child : later)
            child->SetAsLastSibling();
    }
    return controller;
}

}  // namespace scene
