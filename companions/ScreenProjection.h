#pragma once
// World points to window pixels and back through the camera that draws the pet, for a window of
// a given size (the view is fitted into it with its aspect kept, as the renderer draws it).
#include "platform/render/ViewFit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

namespace companions {

struct ScreenProjection {
    const platform::Camera* camera = nullptr;
    platform::Vec2 screen{540, 960};  // window pixels

    platform::ViewFit Fit() const {
        const platform::Vec2 centre =
            camera ? camera->gameObject().transform().Position() : platform::Vec2{};
        const platform::Vec2 view = camera ? camera->viewSize : platform::Vec2{540, 960};
        return platform::ViewFit::For(centre, view, static_cast<int>(screen.x),
                                      static_cast<int>(screen.y));
    }
    platform::Vec2 ToScreen(platform::Vec2 world) const {
        const platform::ViewFit f = Fit();
        return {f.ToScreenX(world.x), f.ToScreenY(world.y)};
    }
    platform::Vec2 ToWorld(platform::Vec2 pixel) const {
        const platform::ViewFit f = Fit();
        return {f.camX + (pixel.x - f.offsetX) / f.scale, f.camY - (pixel.y - f.offsetY) / f.scale};
    }
};

}  // namespace companions
