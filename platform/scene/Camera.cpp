/*
 * Cameras enter one shared list when constructed and leave it when destroyed; erasing keeps the
 * others in the order they were made.
 */
#include "platform/scene/Camera.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Registry();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

const std::vector<Camera*>& Camera::Alive() {
    return Registry();
}

}  // namespace platform
