// The clue panel moves with the view switch: it comes up into the game view once the gallows has
// turned, and goes down again when the player leaves the round.
#include "scene/ClueMotion.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace {

class ClueMotionTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        Launch();
        _panel = Engine().Find("Main/GameView/CluePanel");
        ASSERT_NE(_panel, nullptr);
        _motion = _panel->GetComponent<scene::ClueMotion>();
        ASSERT_NE(_motion, nullptr);
    }
    float Height() const { return _panel->transform().localPosition.y; }
    // Play pressed, and the frames of the first `seconds` after it.
    void Play(double seconds) {
        ASSERT_TRUE(Engine()
                        .Find("Main/Menu/MainView/LayoutA/PlayButton")
                        ->GetComponent<platform::Button>()
                        ->Click());
        Run(seconds);
    }
    void Back() {
        ASSERT_TRUE(
            Engine().Find("Main/GameView/BackButton")->GetComponent<platform::Button>()->Click());
    }

    platform::SceneObject* _panel = nullptr;
    scene::ClueMotion* _motion = nullptr;
};

TEST_F(ClueMotionTest, ThePanelRisesInTheGameViewAndGoesDownOnTheWayBack) {
    ASSERT_GT(_motion->raisedY, _motion->loweredY);
    EXPECT_FLOAT_EQ(Height(), _motion->loweredY);  // the main view: lowered
    // The clue comes up after the gallows has turned, not while the camera travels.
    Play(0.8);
    EXPECT_FLOAT_EQ(Height(), _motion->loweredY);
    Run(1.0);
    EXPECT_FLOAT_EQ(Height(), _motion->raisedY);
    Back();
    Run(0.3);
    EXPECT_FLOAT_EQ(Height(), _motion->raisedY);  // it stays until the camera has left
    Run(1.0);
    EXPECT_FLOAT_EQ(Height(), _motion->loweredY);
    // A second round raises it again.
    PressPlay();
    Run(1.0);
    EXPECT_FLOAT_EQ(Height(), _motion->raisedY);
}

TEST_F(ClueMotionTest, LeavingWhileThePanelRisesTurnsItBackDown) {
    Play(1.05);  // the panel is on its way up
    EXPECT_GT(Height(), _motion->loweredY);
    EXPECT_LT(Height(), _motion->raisedY);
    Back();
    Run(2.0);
    EXPECT_FLOAT_EQ(Height(), _motion->loweredY);
}

}  // namespace
