/*
 * Drives a pretend rewarded-video provider frame by frame through loading, showing, counting down
 * and closing. The fixture builds a scene with a camera and a game button, and a listener stores
 * each event's name and error text in lists that the tests compare. Start must come first, and a
 * show succeeds only after a load has brought a video. Time passes only when a test runs frames,
 * so the waits are exact and take no real time.
 */
#include "platform/services/SimulatedRewardedVideo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdvertisementPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"

namespace {

using namespace platform;
using Event = RewardedVideoEvent;

constexpr float kFrame = 1.0f / 60.0f;

class ScriptedRandom : public RandomSource {
public:
    // An empty list must not be passed: Value takes the remainder by the list's size.
    explicit ScriptedRandom(std::vector<float> values) : _values(std::move(values)) {}
    int Range(int minInclusive, int) override { return minInclusive; }
    // The draws repeat from the start when they run out, so {0.7, 0.9, 0.2} gives 0.7 again on the
    // fourth call, and a list of one gives the same draw each time.
    float Value() override { return _values.at(_next++ % _values.size()); }

private:
    std::vector<float> _values;
    size_t _next = 0;
};

class SimulatedRewardedVideoTest : public ::testing::Test {
protected:
    SimulatedRewardedVideoTest() {
        // The button sits at the centre of the camera's view, so a tap there reaches it unless the
        // ad's panel lies on top. With the view away from the origin, a panel placed at {0, 0}
        // would be noticed.
        auto& root = engine.CreateScene("Main").Root();
        auto& camera = root.CreateChild("Camera");
        camera.transform().localPosition = {0, -1200};  // the game view, away from the origin
        camera.AddComponent<Camera>();
        auto& play = root.CreateChild("PlayButton");
        play.transform().localPosition = {0, -1200};
        play.transform().size = {300, 100};
        gameButton = &play.AddComponent<Button>();
    }

    SimulatedRewardedVideo& Make(SimulatedRewardedVideo::Settings settings) {
        // Replaces the provider of an earlier call, so a reference returned before is no longer
        // valid. The event lists are kept, and a test that calls this more than once has to clear
        // them itself if it counts events.
        provider = std::make_unique<SimulatedRewardedVideo>(engine, settings);
        provider->SetListener([this](Event e, std::string_view error) {
            events.push_back(std::string(EventName(e)));
            if (!error.empty()) errors.push_back(std::string(error));
        });
        return *provider;
    }
    // Real seconds of frames, whatever the game's time scale.
    void RunReal(double seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // Declared before the provider, which is built on it, so it is destroyed after it.
    Engine engine;
    Button* gameButton = nullptr;
    std::unique_ptr<SimulatedRewardedVideo> provider;
    std::vector<std::string> events;
    std::vector<std::string> errors;
};

TEST_F(SimulatedRewardedVideoTest, ThePanelCoversTheViewCountsDownInRealTimeAndCloses) {
    // The three numbers are the fill rate, the seconds a load takes and the seconds the video
    // lasts. With a load of 2 s there is nothing to show after 1.5 s, and a video is ready after
    // 2.5 s.
    auto& ads = Make({1.0f, 2.0, 12.0});
    ads.Start();
    RunReal(1.5);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    RunReal(1.0);
    ASSERT_TRUE(ads.IsRewardedVideoReady());
    EXPECT_EQ(events, std::vector<std::string>{"Loaded"});

    ads.ShowRewardedVideo();
    SceneObject* panel = engine.Find("Main/RewardedAdPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(ads.Panel(), panel->GetComponent<AdvertisementPanel>());
    EXPECT_EQ(events.back(), "Shown");
    EXPECT_FALSE(ads.IsRewardedVideoReady());  // the video is used up
    // The panel has to follow the camera, not the scene's origin, to cover what the player sees.
    EXPECT_EQ(panel->transform().Position(), (Vec2{0, -1200}));
    EXPECT_EQ(panel->transform().size, (Vec2{540, 960}));
    // Nothing of the game takes a tap while the ad is up.
    EXPECT_EQ(HitTest(engine, {0, -1200}), &ads.Panel()->Card());
    EXPECT_NE(HitTest(engine, {0, -1200}), gameButton);

    Label& countdown = ads.Panel()->Countdown();
    EXPECT_EQ(countdown.Text(), "Reward in 12 s");
    engine.Clock().SetTimeScale(0);  // the game pauses for the ad; the ad runs on
    // 12 − 4.5 leaves 7.5 s, shown as 8. The time scale is 0 here, so a countdown on game time
    // would still say 12.
    RunReal(4.5);
    EXPECT_EQ(countdown.Text(), "Reward in 8 s");
    ads.Panel()->Card().Click();
    EXPECT_EQ(events.back(), "Clicked");
    // Brings the total to 12.1 s, just past the video's 12. The click on the card did not stop or
    // restart the countdown.
    RunReal(7.6);
    EXPECT_EQ(countdown.Text(), "Reward earned");
    EXPECT_EQ(Count("Finished"), 1);

    Button& close = ads.Panel()->CloseButton();
    EXPECT_EQ(HitTest(engine, close.transform().Position()), &close);
    ASSERT_TRUE(close.Click());
    EXPECT_EQ(events.back(), "Closed");
    EXPECT_EQ(ads.Panel(), nullptr);
    // Panel() is null as soon as the button is clicked, but the object itself leaves the scene
    // only with the next tick. Until then a lookup by path could still find it.
    engine.Tick(kFrame);
    EXPECT_EQ(engine.Find("Main/RewardedAdPanel"), nullptr);
    EXPECT_EQ(HitTest(engine, {0, -1200}), gameButton);

    // The next video loads by itself.
    RunReal(2.1);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Shown", "Clicked", "Finished", "Closed",
                                                "Loaded"}));
}

TEST_F(SimulatedRewardedVideoTest, ClosedBeforeTheEndIsNotFinished) {
    auto& ads = Make({1.0f, 0.5, 15.0});
    ads.Start();
    RunReal(0.6);
    ads.ShowRewardedVideo();
    RunReal(5);
    ads.Panel()->CloseButton().Click();
    // Runs well past the video's 15 s, to show that the closed video does not finish later on its
    // own.
    RunReal(20);
    EXPECT_EQ(Count("Finished"), 0);
    EXPECT_EQ(Count("Closed"), 1);
}

TEST_F(SimulatedRewardedVideoTest, FillRateDecidesWhichLoadsBringAVideo) {
    struct Case {
        float fillRate;
        std::vector<float> draws;
        int loadsUntilReady;  // 0: never
    };
    // A draw below the fill rate brings a video. A draw equal to it does not, as the last case
    // shows with 0.5 against 0.5, but a rate of 1 succeeds even with a draw of 1. In the third
    // case 0.7 and 0.9 fail and 0.2 succeeds, so the video comes with the third load.
    for (const Case& c : {Case{1.0f, {1.0f}, 1}, Case{0.0f, {0.0f}, 0},
                          Case{0.5f, {0.7f, 0.9f, 0.2f}, 3}, Case{0.5f, {0.5f}, 0}}) {
        SCOPED_TRACE(c.fillRate);
        ScriptedRandom random(c.draws);
        ScopedRandomSource scoped(random);
        events.clear();
        errors.clear();
        auto& ads = Make({c.fillRate, 1.0, 15.0});
        ads.Start();
        // Loads end at 1, 2, 3 and 4 s and the checks fall at 1.5, 2.5, 3.5 and 4.5 s, so a frame
        // more or less can't change a result.
        RunReal(0.5);  // checks half-way between the ends of loads
        for (int load = 1; load <= 4; ++load) {
            RunReal(1.0);
            EXPECT_EQ(ads.IsRewardedVideoReady(),
                      c.loadsUntilReady != 0 && load >= c.loadsUntilReady)
                << "after load " << load;
        }
        // A load that fails is followed by another, so four loads without a video give four
        // failures. A video that is ready stops the loading, which is why Loaded is counted once
        // at most.
        const int failures = c.loadsUntilReady == 0 ? 4 : c.loadsUntilReady - 1;
        EXPECT_EQ(Count("LoadFailed"), failures);
        EXPECT_EQ(Count("Loaded"), c.loadsUntilReady == 0 ? 0 : 1);
    }
}

TEST_F(SimulatedRewardedVideoTest, ShowingWithoutAVideoFailsAndNothingIsBuilt) {
    auto& ads = Make({1.0f, 3.0, 15.0});
    ads.ShowRewardedVideo();  // not even started
    ads.Start();
    RunReal(1.0);
    ads.ShowRewardedVideo();  // still loading
    EXPECT_EQ(events, (std::vector<std::string>{"ShowFailed", "ShowFailed"}));
    // The listener stores only errors that aren't empty, so a count of two means that both
    // failures came with a reason.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(engine.Find("Main/RewardedAdPanel"), nullptr);
}

TEST_F(SimulatedRewardedVideoTest, APanelWhoseSceneGoesAwayIsReportedClosedOnTheNextFrame) {
    auto& ads = Make({1.0f, 0.5, 15.0});
    ads.Start();
    RunReal(0.6);
    ads.ShowRewardedVideo();
    // The panel goes away without its close button being used. The provider must still report
    // Closed, once, and then load the next video, or the game would wait for the ad for ever.
    engine.UnloadScene("Main");
    engine.Tick(kFrame);  // the scene and the panel are destroyed at the end of this frame
    EXPECT_EQ(Count("Closed"), 0);
    engine.Tick(kFrame);
    EXPECT_EQ(Count("Closed"), 1);
    EXPECT_EQ(ads.Panel(), nullptr);
    RunReal(0.6);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
}

TEST_F(SimulatedRewardedVideoTest, SettingsOutOfRangeAreClamped) {
    // A fill rate of 7 comes down to 1 and a load time of −3 goes up to 0. NaN has no nearest
    // limit, so the video's length falls back to the default.
    auto& ads = Make({7.0f, -3.0, std::nan("")});
    EXPECT_EQ(ads.GetSettings().fillRate, 1.0f);
    EXPECT_EQ(ads.GetSettings().loadSeconds, 0.0);
    EXPECT_EQ(ads.GetSettings().videoSeconds, SimulatedRewardedVideo::Settings{}.videoSeconds);
    EXPECT_EQ(Make({-1.0f, 1, 1}).GetSettings().fillRate, 0.0f);
}

}  // namespace
