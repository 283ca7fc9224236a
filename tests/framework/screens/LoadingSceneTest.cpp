#include "framework/screens/LoadingScene.h"

#include <gtest/gtest.h>

#include <string>

#include "LaunchFixture.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TapRouter.h"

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
        while (!loading->asyncOperation)
            Frames(1);
    }

    // The start-up as the window has it: a loading screen drawn over the main scene, whose PLAY
    // button lies right under the screen's middle. Runs until the first frame of the screen.
    void StartOverPlay() {
        Engine().RegisterScene("Main", [this](platform::Scene& scene) {
            auto& button = scene.Root().CreateChild("Play");
            button.transform().size = {200, 80};
            play = &button.AddComponent<platform::Button>();
            play->onClick.Add(this, [this] { ++plays; });
        });
        Engine().RegisterScene("Loading", [this](platform::Scene& scene) {
            scene.drawOrder = 10;
            auto& canvas = scene.Root().CreateChild("Canvas");
            canvas.transform().size = {540, 960};
            loading = &canvas.AddComponent<LoadingScene>();
            loading->canvas = group = &canvas.AddComponent<platform::OpacityGroup>(1.0f);
            loading->skipButton = &canvas.AddComponent<platform::Button>();
            loading->NowSec = [this] { return now; };
        });
        Engine().LoadScene("Loading");
        Frames(1);
    }
    // A tap, or a key as the window hands it on.
    void Skip(bool byKey) {
        if (byKey) {
            EXPECT_TRUE(LoadingScene::Skip(Engine()));
            return;
        }
        platform::TapRouter taps(Engine());
        taps.PointerDown({0, 0});
        EXPECT_EQ(taps.PointerUp({0, 0}), loading->skipButton);
    }

    LoadingScene* loading = nullptr;
    platform::Button* play = nullptr;
    int plays = 0;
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
    Run(8);
    EXPECT_NE(Engine().FindScene("Loading"), nullptr);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "The scene 'Missing' did not load"), 1);
}

// A player who does not wait: a tap or a key on the loading screen, before the load began, while
// the scene loads or during the hold and the fade, brings the main scene in at once and plays
// nothing; the next tap is the main scene's.
TEST_F(LoadingSceneTest, ATapOrAKeySkipsTheScreenAndReachesNothingBehindIt) {
    struct Case {
        const char* when;
        double after;  // seconds of the screen before the skip
        bool byKey;
    };
    for (const Case c : {Case{"before the load", 0.1, false}, Case{"before the load", 0.1, true},
                         Case{"in the hold", 1.5, false}, Case{"in the hold", 1.5, true},
                         Case{"in the fade", 2.4, false}}) {
        SCOPED_TRACE(std::string(c.when) + (c.byKey ? " by key" : " by tap"));
        NewEngine();
        plays = 0;
        StartOverPlay();  // the clock stands: the hold is 1.25 s after the load, then the fade
        Run(c.after);
        ASSERT_GT(group->alpha, 0);
        Skip(c.byKey);
        Frames(2);  // the load, when it had not begun, and the unload
        EXPECT_EQ(plays, 0);
        // The loading screen (and its component) is gone by now: the main scene is what it loaded.
        EXPECT_EQ(Engine().FindScene("Loading"), nullptr);
        ASSERT_NE(Engine().FindScene("Main"), nullptr);
        EXPECT_EQ(Engine().ActiveScene(), Engine().FindScene("Main"));
        EXPECT_FALSE(LoadingScene::Skip(Engine()));  // nothing left to skip: keys play again

        platform::TapRouter taps(Engine());
        taps.PointerDown({0, 0});
        EXPECT_EQ(taps.PointerUp({0, 0}), play);
        EXPECT_EQ(plays, 1);
    }
}

// The main scene hears the skip too (its overlay goes), also when the tap came before it loaded.
TEST_F(LoadingSceneTest, TheSkipReachesTheMainSceneOnceItIsThere) {
    StartOverPlay();
    int heard = 0;
    Run(0.1);
    Skip(false);
    Engine().Events().Listen(
        this, [&](const platform::GameEvent& e) { heard += e.name == LoadingScene::kSkipEvent; });
    Frames(3);
    EXPECT_EQ(heard, 1);
    Engine().Events().StopListening(this);
}

// A player who waits sees the whole timeline, and taps on the screen meanwhile reach nothing.
TEST_F(LoadingSceneTest, WhileTheScreenShowsNoTapReachesTheSceneBehindIt) {
    StartOverPlay();
    Run(1.5);
    ASSERT_NE(Engine().FindScene("Main"), nullptr);
    platform::TapRouter taps(Engine());
    taps.PointerDown({0, 0});
    EXPECT_NE(taps.PointerUp({0, 0}), play);
    EXPECT_EQ(plays, 0);
}
