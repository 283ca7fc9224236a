#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"

namespace platform {
namespace {
// Every live engine, oldest first. Engines may die in any order (tests make several in turn), so
// a single "previous" link could hand back one that is already gone.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(EngineServices services)
    : _services(services), _scheduler(_clock), _events(std::make_unique<GameEvents>()) {
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Scenes go first, with their OnDisable and OnDestroy calls, while the scheduler still lives.
    for (auto& s : _scenes)
        s->Root().DestroyNow();
    _scenes.clear();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Engine* Engine::Current() {
    const auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    _builders[std::move(name)] = std::move(builder);
}

Scene& Engine::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), *this));
    Scene& scene = *_scenes.back();
    if (!_active) _active = &scene;
    return scene;
}

bool Engine::LoadScene(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        Log::Error("No scene is known by the name '" + name + "'.");
        return false;
    }
    Scene& scene = CreateScene(name);
    // The scene is built switched off and brought alive whole, so that every Awake sees the
    // finished scene with all its references.
    SceneObject& root = scene.Root();
    root._activeSelf = false;
    it->second(scene);
    root.SetActive(true);
    sceneLoaded.Invoke(scene);
    return true;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    _loads.push_back(load);
    return load;
}

void Engine::ProcessLoads() {
    // A load reports 0.9 on the frame after it was asked for and builds its scene on the next,
    // so a loading screen sees its progress move before the scene arrives.
    auto loads = std::move(_loads);
    _loads.clear();
    for (auto& load : loads) {
        if (load->progress < 0.9f) {
            load->progress = 0.9f;
            _loads.push_back(load);
            continue;
        }
        LoadScene(load->name);
        load->progress = 1;
        load->isDone = true;
        for (auto& call : load->completed)
            call();
    }
}

void Engine::UnloadScene(const std::string& name) {
    for (auto& s : _scenes) {
        if (s->Name() == name && !s->_unloading) {
            s->_unloading = true;
            s->Root().Destroy();
        }
    }
}

Scene* Engine::FindScene(std::string_view name) const {
    for (auto& s : _scenes) {
        if (s->Name() == name && !s->IsUnloading()) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) {
        if (!s->IsUnloading()) out.push_back(s.get());
    }
    return out;
}

SceneObject* Engine::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    Scene* scene = FindScene(path.substr(0, slash));
    if (!scene) return nullptr;
    if (slash == std::string_view::npos) return &scene->Root();
    return scene->Find(path.substr(slash + 1));
}

template <typename Visit>
void Engine::ForEachActiveComponent(const Visit& visit) {
    // Snapshot first: handlers may add objects, and destruction waits for the end of the frame.
    std::vector<Component*> components;
    components.reserve(_lastActiveComponents);
    for (auto& s : _scenes)
        s->Root().CollectActiveComponents(components);
    _lastActiveComponents = components.size();
    for (Component* c : components) {
        if (c->_onEnableCalled && !c->_destroyed) visit(*c);
    }
}

void Engine::StartPending() {
    ForEachActiveComponent([](Component& c) {
        if (!c._started) {
            c._started = true;
            c.Start();
        }
    });
}

void Engine::Tick(float delta) {
    _clock.Advance(delta);
    ProcessLoads();
    StartPending();
    ForEachActiveComponent([](Component& c) {
        if (c._started) c.Update();
    });
    _scheduler.Step();
    ForEachActiveComponent([](Component& c) {
        if (c._started) c.LateUpdate();
    });
    ProcessDestroys();
}

void Engine::Run(int frames, float delta) {
    for (int i = 0; i < frames; ++i)
        Tick(delta);
}

void Engine::RunFor(double seconds, float delta) {
    const double end = _clock.Time() + seconds;
    // A small tolerance so that float steps do not leave a sliver of a frame behind.
    while (_clock.Time() + 1e-6 < end)
        Tick(delta);
}

void Engine::Pause(bool paused) {
    std::vector<Component*> components;
    for (auto& s : _scenes)
        s->Root().VisitComponents([&](Component& c) { components.push_back(&c); }, false);
    for (Component* c : components) {
        if (c->_awoken && !c->_destroyed) c->OnApplicationPause(paused);
    }
}

void Engine::Quit() {
    std::vector<Component*> components;
    for (auto& s : _scenes)
        s->Root().VisitComponents([&](Component& c) { components.push_back(&c); }, false);
    for (Component* c : components) {
        if (c->_awoken && !c->_destroyed) c->OnApplicationQuit();
    }
    _quitRequested = true;
}

void Engine::ScheduleDestroy(SceneObject& object) {
    _destroyQueue.push_back(&object);
}

void Engine::ProcessDestroys() {
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        // An object whose ancestor goes too is destroyed with the ancestor.
        auto goesWithAncestor = [](SceneObject* o) {
            for (SceneObject* p = o->Parent(); p; p = p->Parent()) {
                if (p->IsDestroyed()) return true;
            }
            return false;
        };
        queue.erase(std::remove_if(queue.begin(), queue.end(), goesWithAncestor), queue.end());
        for (SceneObject* object : queue) {
            object->DestroyNow();
            if (SceneObject* parent = object->Parent()) {
                auto& siblings = parent->_children;
                siblings.erase(
                    std::remove_if(siblings.begin(), siblings.end(),
                                   [object](const auto& c) { return c.get() == object; }),
                    siblings.end());
            } else {
                // A scene root: the scene goes with it.
                const std::string name = object->Name();
                if (_active && &_active->Root() == object) _active = nullptr;
                _scenes.erase(
                    std::remove_if(_scenes.begin(), _scenes.end(),
                                   [object](const auto& s) { return &s->Root() == object; }),
                    _scenes.end());
                if (!_active && !_scenes.empty()) _active = _scenes.front().get();
                sceneUnloaded.Invoke(name);
            }
        }
    }
}

}  // namespace platform
