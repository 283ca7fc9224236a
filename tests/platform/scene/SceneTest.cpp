#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

// Records its lifecycle calls into a shared log.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    RoutineHandle RunForever() { return StartCoroutine(Forever(_log)); }

protected:
    void Awake() override { _log.push_back(_name + ".Awake"); }
    void OnEnable() override { _log.push_back(_name + ".OnEnable"); }
    void Start() override { _log.push_back(_name + ".Start"); }
    void Update() override {
        if (_updates++ == 0) _log.push_back(_name + ".Update");
    }
    void OnDisable() override { _log.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { _log.push_back(_name + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        _log.push_back(_name + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { _log.push_back(_name + ".Quit"); }

private:
    static Sequence Forever(std::vector<std::string>& log) {
        while (true) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    std::vector<std::string>& _log;
    std::string _name;
    int _updates = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(SceneTest, LifecycleCallsComeInTheEnginesOrder) {
    Log log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    engine.RegisterScene("Main", [&log](Scene& scene) {
        auto& a = scene.Root().CreateChild("A");
        a.AddComponent<Probe>(log, "a");
        a.CreateChild("B").AddComponent<Probe>(log, "b");
    });
    engine.LoadScene("Main");
    // The scene comes alive whole, parents first.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.Tick(1 / 60.f);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                        "a.Update", "b.Update"}));
    log.clear();
    engine.Pause(true);
    engine.Quit();
    SceneObject* a = engine.Find("Main/A");
    a->Destroy();
    // Gone from lookups at once; its components hear of it at the end of the frame.
    EXPECT_EQ(engine.Find("Main/A"), nullptr);
    EXPECT_EQ(log, (Log{"a.Pause", "b.Pause", "a.Quit", "b.Quit"}));
    engine.Tick(1 / 60.f);
    EXPECT_EQ(log, (Log{"a.Pause", "b.Pause", "a.Quit", "b.Quit", "b.OnDisable", "b.OnDestroy",
                        "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.Find("Main/A"), nullptr);
}

TEST(SceneTest, DeactivationDisablesTheSubtreeAndStopsItsSequences) {
    Log log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& root = engine.CreateScene("Main").Root();
    auto& parent = root.CreateChild("P");
    auto& probe = parent.CreateChild("C").AddComponent<Probe>(log, "c");
    auto routine = probe.RunForever();
    engine.Run(2);
    log.clear();
    parent.SetActive(false);
    EXPECT_FALSE(probe.gameObject().ActiveInHierarchy());
    EXPECT_FALSE(routine.IsRunning());
    engine.Run(3);
    EXPECT_EQ(log, (Log{"c.OnDisable"}));  // no Update and no tick while inactive
    parent.SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
    // Awake is never repeated; a component added to an inactive object waits for activation.
    auto& sleeper = root.CreateChild("S");
    sleeper.SetActive(false);
    log.clear();
    sleeper.AddComponent<Probe>(log, "s");
    EXPECT_TRUE(log.empty());
    sleeper.SetActive(true);
    EXPECT_EQ(log, (Log{"s.Awake", "s.OnEnable"}));
}

TEST(SceneTest, PrefabsFindPathsAndReparenting) {
    Log log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    auto& root = engine.CreateScene("Main").Root();
    auto& row = root.CreateChild("Row");
    Prefab tile = [&log](SceneObject& o) {
        o.CreateChild("Label");
        o.AddComponent<Probe>(log, "tile");
        EXPECT_TRUE(log.empty());  // nothing awakes while the prefab is being filled
        o.SetActive(false);
    };
    auto& made = row.Instantiate(tile, "Tile");
    EXPECT_FALSE(made.ActiveSelf());
    EXPECT_TRUE(log.empty());
    made.SetActive(true);
    EXPECT_EQ(log.front(), "tile.Awake");
    EXPECT_EQ(engine.Find("Main/Row/Tile/Label"), made.Find("Label"));
    EXPECT_EQ(made.Path(), "Main/Row/Tile");
    auto& other = root.CreateChild("Other");
    made.SetParent(other);
    EXPECT_EQ(engine.Find("Main/Row/Tile"), nullptr);
    EXPECT_EQ(engine.Find("Main/Other/Tile"), &made);
    root.SetParent(made);  // a cycle is refused
    EXPECT_EQ(root.Parent(), nullptr);
}

TEST(SceneTest, WorldTransformsComposeAndInvert) {
    Engine engine;
    auto& root = engine.CreateScene("Main").Root();
    auto& parent = root.CreateChild("P");
    parent.transform().localPosition = {100, 50};
    parent.transform().localScale = {2, 2};
    parent.transform().localRotation = 90;
    auto& child = parent.CreateChild("C");
    child.transform().localPosition = {10, 0};
    const Vec2 world = child.transform().Position();
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 70, 1e-3);
    child.transform().SetPosition({0, 0});
    EXPECT_NEAR(child.transform().Position().x, 0, 1e-3);
    EXPECT_NEAR(child.transform().Position().y, 0, 1e-3);
}

TEST(SceneTest, CurrentEngineIsTheNewestLiveOneWhateverOrderEnginesDieIn) {
    // Each row destroys engines in a different order; Current() must name a live engine always.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        std::vector<std::unique_ptr<Engine>> engines;
        for (int i = 0; i < 3; ++i) {
            engines.push_back(std::make_unique<Engine>());
            EXPECT_EQ(Engine::Current(), engines.back().get());
        }
        for (int index : order) {
            engines[index].reset();
            Engine* newest = nullptr;
            for (auto& e : engines)
                if (e) newest = e.get();
            EXPECT_EQ(Engine::Current(), newest);
        }
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}
