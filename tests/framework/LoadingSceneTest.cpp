/*
 * Runs the loading screen on the virtual-clock engine and watches its bar, its opacity and the
 * scenes that are loaded. Start() builds a small loading scene by hand and runs frames until the
 * load has begun; each test then moves time on and checks what is shown. Two clocks are at work:
 * the engine's frames and the test's own now, which the screen reads through NowSec.
 */
#include "framework/LoadingScene.h"

#include <gtest/gtest.h>

#include <string>

#include "LaunchFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

using ZYR::LoadingScene;

namespace {

class LoadingSceneTest : public testing_support::LaunchFixture {
protected:
    void Start(const std::string& sceneName = "Main") {
        Engine().RegisterScene("Main",
                               [](platform::Scene& scene) { scene.Root().CreateChild("Game"); });
        Engine().RegisterScene("Loading", [this, sceneName](platform::Scene& scene) {
            auto& canvas = scene.Root().CreateChild("Canvas");
            auto& bar = canvas.CreateChild("Bar");
            loading = &canvas.AddComponent<LoadingScene>();
            loading->scenename = sceneName;
            loading->canvas = group = &canvas.AddComponent<platform::OpacityGroup>(1.0f);
            loading->image = image = &bar.AddComponent<platform::Image>();
            image->fillAmount = 0;
            loading->NowSec = [this] { return now; };
        });
        Engine().LoadScene("Loading");
        // The load begins after a start delay, so the screen has no operation at first. Tests rely
        // on it being set when Start() returns.
        while (!loading->asyncOperation)
            Frames(1);
    }

    LoadingScene* loading = nullptr;
    platform::OpacityGroup* group = nullptr;
    platform::Image* image = nullptr;
    double now = 1000;
};

}  // namespace

TEST_F(LoadingSceneTest, TheScreenStaysAtLeastThreeAndAQuarterSecondsAfterTheLoadBegan) {
    struct Case {
        double loadSeconds;
        double holdAfterLoad;
    };
    // The expected hold is 3.25 s less the load time, but at least 1.25 s: 0.5 leaves 2.75 and 1.9
    // leaves 1.35, while 3.0 still gets 1.25.
    for (const Case c : {Case{0.5, 2.75}, Case{1.9, 1.35}, Case{2.0, 1.25}, Case{3.0, 1.25}}) {
        SCOPED_TRACE(c.loadSeconds);
        NewEngine();
        now = 1000;
        Start();
        EXPECT_GT(Engine().Clock().Time(), LoadingScene::kStartDelay);
        EXPECT_EQ(loading->timestart, 1000);
        now += c.loadSeconds;
        Frames(2);  // the load reports 0.9, then completes
        ASSERT_NE(Engine().FindScene("Main"), nullptr);
        EXPECT_EQ(Engine().ActiveScene(), Engine().FindScene("Main"));

        // The two runs check 0.05 s before and 0.05 s after the moment the fade is due.
        Run(c.holdAfterLoad - 0.05);
        EXPECT_EQ(group->alpha, 1);
        Run(0.1);
        EXPECT_LT(group->alpha, 1);
        EXPECT_FALSE(loading->bLoaded);
        Run(2.0);
        EXPECT_EQ(Engine().FindScene("Loading"), nullptr);
        EXPECT_NE(Engine().FindScene("Main"), nullptr);
    }
}

TEST_F(LoadingSceneTest, TheBarCreepsTowardsNinetyFivePercentUntilTheLoadReportsNinety) {
    Start();
    // Hold the load below 0.9 by hand; the engine's own load finishes unheard.
    loading->asyncOperation->completed.clear();
    auto held = std::make_shared<platform::SceneLoad>();
    held->progress = 0.3f;
    loading->asyncOperation = held;
    Run(30);
    EXPECT_LE(image->fillAmount, 0.95f);
    EXPECT_GT(image->fillAmount, 0.94f);
    EXPECT_EQ(loading->desiredvalue, 0.95f);

    held->progress = 0.9f;
    Run(5);
    EXPECT_GT(image->fillAmount, 0.95f);
    EXPECT_LE(image->fillAmount, 1.0f);
    EXPECT_EQ(loading->desiredvalue, 1.0f);
}

TEST_F(LoadingSceneTest, WhenTheSceneDoesNotArriveTheLoadingScreenStays) {
    platform::LogCapture log;
    Start("Missing");
    // Eight seconds is well past the longest hold, so a fade would have shown by now.
    Run(8);
    EXPECT_NE(Engine().FindScene("Loading"), nullptr);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "The scene 'Missing' did not load"), 1);
}
