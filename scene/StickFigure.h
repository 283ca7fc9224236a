#pragma once
// The gallows and the hangman figure of the game view, drawn in pencil strokes.
#include "platform/scene/SceneObject.h"

namespace ZYR {
class StickManAnimatorController;
class StickmanController;
}  // namespace ZYR

namespace scene {

// Builds the gallows and the figure under `parent`; returns the figure's controller.
ZYR::StickmanController& BuildStickFigure(platform::SceneObject& parent);
// The same drawing with every part shown, as a picture (the menu's emblem).
void BuildStickFigurePicture(platform::SceneObject& parent);
// The small stick man who stands by the grave after a lost round; his feet are at the object's
// origin. His poses follow his animation controller (see FigurePose).
ZYR::StickManAnimatorController& BuildDefeatFigure(platform::SceneObject& parent);

}  // namespace scene
