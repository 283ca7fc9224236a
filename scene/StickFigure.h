#pragma once
// The gallows and the hangman figure of the game view, drawn in pencil strokes.
#include "platform/scene/SceneObject.h"

namespace ZYR {
class StickmanController;
}

namespace scene {

// Builds the gallows and the figure under `parent`; returns the figure's controller.
ZYR::StickmanController& BuildStickFigure(platform::SceneObject& parent);
// The same drawing with every part shown, as a picture (the menu's emblem).
void BuildStickFigurePicture(platform::SceneObject& parent);

}  // namespace scene
