/*
 * Drives a SceneController and checks which scenes it loads and unloads, when it does so, and
 * which callbacks it fires. Loading the scene "NeverUnload" builds the controller and ties its
 * callbacks to the fixture's counters and name lists, so a test loads that scene before it touches
 * controller. It then runs frames and compares the engine's scene list with what the callbacks
 * recorded. Load parameters travel through the static table SceneParameters::Parameters as well as
 * through the load callback.
 */
#include "framework/screens/SceneController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchFixture.h"
#include "platform/scene/SceneObject.h"

using ZYR::SceneController;
using ZYR::SceneParameters;

namespace {

class SceneControllerTest : public testing_support::LaunchFixture {
protected:
    SceneControllerTest() {
        for (const char* name : {"Main", "Other", "NeverUnloadDebug"})
            Engine().RegisterScene(name, [](platform::Scene&) {});
        // The controller lives in the scene that survives every change.
        Engine().RegisterScene("NeverUnload", [this](platform::Scene& scene) {
            // A plain pointer to a component made inside the scene, null until this builder has
            // run.
            controller = &scene.Root().CreateChild("Scenes").AddComponent<SceneController>();
            controller->OnStartLoad = [this] { ++starts; };
            controller->OnEndLoad = [this] { ++ends; };
            controller->OnSceneLoaded.Add(
                this, [this](const std::string& name, const SceneParameters::Map& parameters) {
                    loaded.push_back(name);
                    lastParameters = parameters;
                });
            controller->OnSceneUnLoaded.Add(
                this, [this](const std::string& name) { unloaded.push_back(name); });
        });
    }

    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (auto* scene : Engine().Scenes())
            names.push_back(scene->Name());
        return names;
    }

    SceneController* controller = nullptr;
    int starts = 0, ends = 0;
    std::vector<std::string> loaded, unloaded;
    SceneParameters::Map lastParameters;
};

}  // namespace

TEST_F(SceneControllerTest, AloneItLoadsTheMainScene) {
    Engine().LoadScene("NeverUnload");
    Run(0.2);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"NeverUnload", "Main"}));
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});  // its own scene is not told
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(unloaded.empty());
}

TEST_F(SceneControllerTest, WithAnotherSceneLoadedItLeavesTheMainSceneAlone) {
    Engine().CreateScene("Loading");
    Engine().LoadScene("NeverUnload");
    Run(0.2);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Loading", "NeverUnload"}));
    EXPECT_EQ(starts, 0);
}

TEST_F(SceneControllerTest, UnloadingTheOthersKeepsTheNeverUnloadScenes) {
    Engine().CreateScene("A");
    Engine().LoadScene("NeverUnload");
    Engine().LoadScene("NeverUnloadDebug");
    Engine().CreateScene("B");
    // The last argument asks for the other scenes to go: A and B are unloaded, while both scenes
    // whose names begin with NeverUnload stay.
    controller->LoadScene("Main", std::nullopt, true);
    EXPECT_NE(Engine().FindScene("A"), nullptr);  // unloads wait a frame
    Run(0.2);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"NeverUnload", "NeverUnloadDebug", "Main"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"A", "B"}));
    // A and B come from CreateScene and are missing here; NeverUnloadDebug was loaded through the
    // engine, not the controller, and is still reported.
    EXPECT_EQ(loaded, (std::vector<std::string>{"NeverUnloadDebug", "Main"}));

    controller->UnloadScene("Main");
    EXPECT_NE(Engine().FindScene("Main"), nullptr);
    Frames(1);
    EXPECT_EQ(Engine().FindScene("Main"), nullptr);
    EXPECT_EQ(unloaded.back(), "Main");
}

TEST_F(SceneControllerTest, EachLoadReplacesTheParameterTable) {
    Engine().LoadScene("NeverUnload");
    controller->MainScene = "";  // no start-up load in the way
    // An entry put straight into the table must be gone after a load that brings its own map.
    SceneParameters::Parameters["stale"] = 1;
    controller->LoadScene("Other", SceneParameters::Map{{"UISCREEN_0", std::string("shop")}});
    Frames(3);
    ASSERT_EQ(loaded, std::vector<std::string>{"Other"});
    EXPECT_EQ(SceneParameters::Parameters.count("stale"), 0u);
    EXPECT_EQ(SceneParameters::GetString("UISCREEN_0"), "shop");
    EXPECT_EQ(lastParameters.count("UISCREEN_0"), 1u);

    // Handing over the current table passes it on rather than emptying it.
    controller->LoadScene("Main", SceneParameters::Parameters);
    // No frame has run since the call, so the table is replaced in LoadScene itself and not in a
    // later frame.
    EXPECT_EQ(SceneParameters::GetString("UISCREEN_0"), "shop");

    controller->LoadScene("Main");
    EXPECT_TRUE(SceneParameters::Parameters.empty());
}
