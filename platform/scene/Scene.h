#pragma once
// A loaded scene: a name and one root object named after the scene, under which everything of the
// scene lives.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;
class SceneObject;

class Scene {
public:
    Scene(std::string name, Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return _engine; }
    SceneObject& Root() const { return *_root; }
    // An object by path below the root, "GameView/Keyboard".
    SceneObject* Find(std::string_view path) const;
    bool IsUnloading() const { return _unloading; }
    // Scenes draw in ascending order; a loading screen above the scene it loads.
    int drawOrder = 0;

private:
    friend class Engine;
    std::string _name;
    Engine& _engine;
    std::unique_ptr<SceneObject> _root;
    bool _unloading = false;
};

}  // namespace platform
