#pragma once
// The frame shared by the end-of-round screens: a screen over the whole game view that takes
// every touch, with a card over its lower part; the stage above the card stays in view.
#include "platform/scene/SceneObject.h"

namespace ZYR {
class UIScreen;
}

namespace scene {

struct ScreenCard {
    ZYR::UIScreen* screen;
    platform::SceneObject* card;
};

// A screen with that id laid over the others (the back key leaves it alone: it has its own
// ways out).
ScreenCard BuildScreenCard(platform::SceneObject& view, const char* name, const char* id);

}  // namespace scene
