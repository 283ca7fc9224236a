/*
 * Checks how the app tells a first launch from later ones, at two levels: the sequence that counts
 * runs in the preference store and fades the menu in, and the FirstRun test that asks the profile
 * for its last unlocked map. NewEngine() keeps the store's file, so repeated launches within one
 * test see the counts of earlier ones.
 */
#include "framework/screens/FirstRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LaunchFixture.h"
#include "framework/screens/FirstRunComponent.h"
#include "framework/screens/FirstRunSequence.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/OpacityGroup.h"

using ZYR::FirstRun;

namespace {

class FirstRunTest : public testing_support::LaunchFixture {
protected:
    // The main scene's first-run pieces: the screen controller with its two layers and a "main"
    // screen, and the first-run sequence.
    void Launch() {
        // This destroys the previous engine with its scenes, so `menu` and `sequence` are stale
        // until the scene function below assigns them again.
        NewEngine();
        Engine().RegisterScene("Main", [this](platform::Scene& scene) {
            auto& root = scene.Root();
            auto& ui = root.CreateChild("UI").AddComponent<ZYR::UIController>();
            menu = ui.MainCanvas =
                &root.CreateChild("Menu").AddComponent<platform::OpacityGroup>(0.0f);
            ui.GameCanvas = &root.CreateChild("Game").AddComponent<platform::OpacityGroup>(1.0f);
            auto& main = menu->gameObject().CreateChild("Main");
            main.AddComponent<platform::OpacityGroup>();
            auto& screen = main.AddComponent<ZYR::UIScreen>();
            screen.id = "main";
            ui.uiScreens.push_back(&screen);
            sequence = &root.CreateChild("FirstRun").AddComponent<ZYR::FirstRunSequence>();
        });
        Engine().LoadScene("Main");
    }

    platform::OpacityGroup* menu = nullptr;
    ZYR::FirstRunSequence* sequence = nullptr;
};

}  // namespace

TEST_F(FirstRunTest, OnlyLaterLaunchesFadeTheMenuInOnTheFourthFrame) {
    Launch();
    Run(1);
    EXPECT_EQ(Store().GetInt("Runs"), 1);
    EXPECT_TRUE(Store().HasKey("FirstRunSequence"));
    // On the first run the menu stays hidden and no screen is opened, even after a full second.
    EXPECT_EQ(menu->alpha, 0);
    EXPECT_EQ(ZYR::UIController::Instance()->CurrentScreenId(), "");

    Launch();
    Frames(3);
    EXPECT_EQ(menu->alpha, 0);
    Frames(1);
    EXPECT_GT(menu->alpha, 0);
    Run(0.3);
    EXPECT_EQ(menu->alpha, 1);
    EXPECT_TRUE(menu->blocksRaycasts && menu->interactable);
    EXPECT_EQ(Store().GetInt("Runs"), 2);
    EXPECT_EQ(ZYR::UIController::Instance()->CurrentScreenId(), "main");

    sequence->OlduserSet();
    EXPECT_TRUE(Store().HasKey("OLDUSER"));
    // The stored value is 0, so the default of -1 is needed to tell it from a missing key.
    EXPECT_EQ(Store().GetInt("OLDUSER", -1), 0);

    Launch();
    Frames(1);
    EXPECT_EQ(Store().GetInt("Runs"), 3);
}

TEST_F(FirstRunTest, ThePlayerIsNewUntilALevelIsUnlocked) {
    struct Case {
        const char* what;
        std::function<std::optional<int>()> source;
        int lastLevel;
        bool firstRun;
    };
    // A missing source and an empty answer both count as level 0. A negative level is passed on
    // unchanged, but the player is new for anything up to 0.
    const Case cases[] = {
        {"no profile layer", {}, 0, true},
        {"no profile", [] { return std::optional<int>(); }, 0, true},
        {"nothing unlocked", [] { return std::optional<int>(0); }, 0, true},
        {"below zero", [] { return std::optional<int>(-2); }, -2, true},
        {"a level unlocked", [] { return std::optional<int>(3); }, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEngine();
        FirstRun::LastUnlockedMapOfUser0 = c.source;
        EXPECT_EQ(FirstRun::LastLevelUnlocked(), c.lastLevel);
        EXPECT_EQ(FirstRun::IsFirstRun(), c.firstRun);

        std::string ran;
        auto& component =
            Engine().CreateScene("Main").Root().AddComponent<ZYR::FirstRunComponent>();
        // The callbacks are attached after the component is added, so it must not decide before
        // the first frame. Appending to `ran` over two frames also exposes a repeated call, which
        // would give "firstfirst".
        component.FirstRun = [&] { ran += "first"; };
        component.NotFirstRun = [&] { ran += "later"; };
        Frames(2);
        EXPECT_EQ(ran, c.firstRun ? "first" : "later");
    }
}
