#pragma once
// The interface hit test: which button a touch at a world point lands on. The topmost wins, in
// drawing order (later siblings and children draw over earlier ones); buttons that cannot take a
// tap (inactive, not interactable, under a group that lets touches through) are skipped, and an
// opacity group that blocks touches stops the search below it.
#include "platform/scene/Math.h"

namespace platform {

class Button;
class Engine;
class SceneObject;

Button* HitTest(Engine& engine, Vec2 world);
// The topmost active object under the point that blocks touches (a button, or a panel whose
// opacity group blocks), or nullptr.
bool Contains(const SceneObject& object, Vec2 world);

}  // namespace platform
