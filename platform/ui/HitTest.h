#pragma once
// The interface hit test: what a touch at a world point lands on. The topmost wins, in drawing
// order (later siblings and children draw over earlier ones); buttons and text inputs that cannot
// take a tap (inactive, not interactable, under a group that lets touches through) are skipped,
// and an opacity group that blocks touches stops the search below it. A list view shows its rows
// only inside its own rectangle, so a touch outside it reaches none of them.
#include "platform/scene/Math.h"

namespace platform {

class Button;
class Engine;
class RecyclingListView;
class SceneObject;
class TextInput;

struct UiHit {
    Button* button = nullptr;           // the topmost tap target, when it is a button
    TextInput* input = nullptr;         // ... or when it is a text input
    RecyclingListView* list = nullptr;  // the innermost list under the point, if not covered
};

UiHit HitTestUi(Engine& engine, Vec2 world);
// The button a touch at the point lands on, or nullptr (nothing there, or a blocking panel in
// front of it).
Button* HitTest(Engine& engine, Vec2 world);
// Whether the world point lies inside the object's layout box (its size about its position,
// turned and scaled as the object is); an object with no size contains no point. It looks at
// this one object only: not its children, nor whether it is active or blocks touches.
bool Contains(const SceneObject& object, Vec2 world);

}  // namespace platform
