#pragma once
// Our small engine: the loaded scenes, the frame clock, the scheduler, the game events and the
// frame step. One Engine per app (or per test); the most recent one is also the one that
// single-instance lookups search.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/EngineServices.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class GameEvents;

// An additive scene load in progress; done on the frame after it was asked for.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool isDone = false;
    std::vector<std::function<void()>> completed;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineServices services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that single-instance lookups search: the most recently made one still alive;
    // null when none is. A destroyed engine is never returned, whatever order engines die in.
    static Engine* Current();

    FrameClock& Clock() { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    GameEvents& Events() { return *_events; }
    EngineServices& Services() { return _services; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    Scene& CreateScene(std::string name);  // an empty scene, loaded at once
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    bool LoadScene(const std::string& name);    // builds at once; false when no builder is known
    void UnloadScene(const std::string& name);  // at the end of the frame
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> Scenes() const;
    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }
    // An object by "Scene/Path/To/Object".
    SceneObject* Find(std::string_view path) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& s : _scenes) {
            if (s->IsUnloading()) continue;
            if (auto* t = s->Root().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& s : _scenes) {
            if (!s->IsUnloading()) s->Root().GetComponentsInChildren<T>(out, includeInactive);
        }
        return out;
    }

    // One frame of `delta` seconds: Start for new components, Update, delayed calls, sequences,
    // tweens, LateUpdate, then destruction of what was destroyed.
    void Tick(float delta);
    // Runs `frames` frames of `delta` seconds each.
    void Run(int frames, float delta = 1.0f / 60.0f);
    // Runs frames until `seconds` have passed.
    void RunFor(double seconds, float delta = 1.0f / 60.0f);

    void Pause(bool paused);
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // Told after a scene was built and came alive, and after a scene was unloaded.
    CallbackList<Scene&> sceneLoaded;
    CallbackList<const std::string&> sceneUnloaded;

    // Engine internals.
    void ScheduleDestroy(SceneObject& object);

private:
    void StartPending();
    void ProcessLoads();
    void ProcessDestroys();
    // Calls `visit` for each enabled component of the active scene trees, as they were when the
    // pass began (defined in the source: only the frame's own passes use it).
    template <typename Visit>
    void ForEachActiveComponent(const Visit& visit);

    EngineServices _services;
    FrameClock _clock;
    Scheduler _scheduler;
    std::unique_ptr<GameEvents> _events;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::shared_ptr<SceneLoad>> _loads;
    std::vector<SceneObject*> _destroyQueue;
    Scene* _active = nullptr;
    bool _quitRequested = false;
    size_t _lastActiveComponents = 0;  // how many the last pass saw: the next one reserves that
};

}  // namespace platform
