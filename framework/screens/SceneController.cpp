/*
 * Brings scenes in and out by name and passes the engine's load and unload events on to the game's
 * own callbacks. LoadScene fills the shared parameter table before it asks for the load, so the
 * table is in place when the scene arrives and SceneLoaded hands it out. Unloading goes through a
 * coroutine that waits one frame. The engine events are hooked in Awake and released in OnDestroy.
 */
#include "framework/screens/SceneController.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace ZYR {
namespace {

bool NeverUnloaded(const std::string& name) {
    return name == "NeverUnload" || name == "NeverUnloadDebug";
}

}  // namespace

void SceneController::Awake() {
    SingletonComponent<SceneController>::Awake();
    platform::Engine& e = engine();
    e.sceneLoaded.Add(this, [this](platform::Scene& scene) { SceneLoaded(scene); });
    e.sceneUnloaded.Add(this, [this](const std::string& name) { SceneUnloaded(name); });
    Invoke("LoadMainScene", kLoadMainSceneDelay, [this] { LoadMainScene(); });
}

void SceneController::OnDestroy() {
    platform::Engine& e = engine();
    e.sceneLoaded.Remove(this);
    e.sceneUnloaded.Remove(this);
}

void SceneController::LoadMainScene() {
    if (engine().Scenes().size() > 1 || MainScene.empty()) return;
    // The argument is a copy made before LoadScene clears the table, so the current entries
    // survive the call.
    LoadScene(MainScene, SceneParameters::Parameters, true);
}

void SceneController::LoadScene(const std::string& scene,
                                std::optional<SceneParameters::Map> parameters, bool bUnloadOther) {
    SceneParameters::Parameters.clear();
    if (parameters) SceneParameters::Parameters = std::move(*parameters);
    if (bUnloadOther) UnloadAllScenes();
    if (OnStartLoad) OnStartLoad();
    engine().LoadSceneAsync(scene);
}

void SceneController::UnloadScene(const std::string& scene) {
    StartCoroutine(UnloadNextFrame(scene));
}

void SceneController::UnloadAllScenes() {
    for (platform::Scene* scene : engine().Scenes()) {
        if (!NeverUnloaded(scene->Name())) UnloadScene(scene->Name());
    }
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
platform::Sequence SceneController::UnloadNextFrame(std::string scene) {
    co_await platform::NextFrame();
    engine().UnloadScene(scene);
}

void SceneController::SceneLoaded(platform::Scene& scene) {
    if (scene.Name() == "NeverUnload") return;
    OnSceneLoaded.Invoke(scene.Name(), SceneParameters::Parameters);
    if (OnEndLoad) OnEndLoad();
}

void SceneController::SceneUnloaded(const std::string& name) {
    OnSceneUnLoaded.Invoke(name);
}

}  // namespace ZYR
