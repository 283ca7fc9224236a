#pragma once
// Loads scenes additively and hands each one a table of parameters (SceneParameters). It loads
// the main scene at start when it is alone, and never unloads the scenes "NeverUnload" and
// "NeverUnloadDebug", which hold what must survive scene changes.
#include <functional>
#include <optional>
#include <string>

#include "framework/SingletonComponent.h"
#include "framework/screens/SceneParameters.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Sequence.h"

namespace platform {
class Scene;
}

namespace ZYR {

class SceneController : public SingletonComponent<SceneController> {
public:
    static constexpr double kLoadMainSceneDelay = 0.05;

    // --- Set by the scene --------------------------------------------------------------------
    // Told after each scene load (but not of "NeverUnload") with the scene's name and the table.
    platform::CallbackList<const std::string&, const SceneParameters::Map&> OnSceneLoaded;
    // Told after each scene unload.
    platform::CallbackList<const std::string&> OnSceneUnLoaded;
    std::string MainScene = "Main";
    bool Debug = false;
    std::function<void()> OnStartLoad;
    std::function<void()> OnEndLoad;

    // Replaces the parameter table with `parameters` (or an empty one), unloads the other scenes
    // on request, and starts loading `scene` additively. The table is taken by value, so handing
    // over the current table itself passes it on intact.
    void LoadScene(const std::string& scene,
                   std::optional<SceneParameters::Map> parameters = std::nullopt,
                   bool bUnloadOther = false);
    // Unloads the named scene after one frame.
    void UnloadScene(const std::string& scene);
    // Loads MainScene with the current table, unless another scene is already loaded.
    void LoadMainScene();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UnloadAllScenes();
    void SceneLoaded(platform::Scene& scene);
    void SceneUnloaded(const std::string& name);
    platform::Sequence UnloadNextFrame(std::string scene);
};

}  // namespace ZYR
