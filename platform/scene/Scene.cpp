/*
 * Builds the parentless root object, which takes the scene's name, and hands path lookups to it.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace platform {

Scene::Scene(std::string name, Engine& engine)
    : _name(std::move(name)),
      _engine(engine),
      _root(std::make_unique<SceneObject>(_name, *this, nullptr)) {}

Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    return _root->Find(path);
}

}  // namespace platform
