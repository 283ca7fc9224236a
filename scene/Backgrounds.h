#pragma once
// The two backgrounds behind both views, drawn with the camera so they stay put while it glides:
// a soft sky with clouds, and pencil-grey mountains.
#include "platform/scene/SceneObject.h"

namespace scene {

struct BackgroundObjects {
    platform::SceneObject* sky;
    platform::SceneObject* mountains;
};

BackgroundObjects BuildBackgrounds(platform::SceneObject& camera);

}  // namespace scene
