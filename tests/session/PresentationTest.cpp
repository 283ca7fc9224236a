// The presentation switches as the player and the remote settings flip them: the paper filter's
// looks, the theme events and what the scene does with them, the colour of the hearts and the
// background, which is kept across launches.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Camera.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TapRouter.h"
#include "puzzles/LetterComponent.h"
#include "scene/MainSceneFlow.h"
#include "support/GameFixture.h"

namespace {

// Flips the presentation settings through the fixture and the game, then reads the outcome from
// the scene itself: the paper filter, the camera, the hearts, the backdrops and the round-clear
// card. Tables pair each setting with its expected look, including values the game does not know.
// Each test launches the game before it reads these parts. The background test also quits and
// launches again, and the card test plays a round and taps through a router of its own.
class PresentationTest : public testing_support::GameFixture {
protected:
    // Looked up on each call, so no reference from before a relaunch is kept.
    platform::PaperFilter& Filter() { return *Game().Parts().presentation._cameraFilter; }
    const session::PresentationParts& Look() { return Game().Parts().presentation; }
};

TEST_F(PresentationTest, EachFilterTypeGivesItsLookAndTheLastSwitchesTheFilterOff) {
    struct Case {
        int type;
        const char* name;
        bool on;
        // Compared only when the filter is on; the 0 in the last row is never checked.
        float blend;
        bool colorize;
    };
    const Case cases[] = {{0, "Type A", true, 0.657f, true},
                          {1, "Type A - Modified", true, 0.25f, true},
                          {2, "Type A - No Color", true, 1.0f, false},
                          {3, "Type: No Filter", false, 0, false}};
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFilterType(c.type);
        EXPECT_EQ(Look()._shaderType->Text(), c.name);
        EXPECT_EQ(Filter().active, c.on);
        // With the filter off, only its label and its active flag matter.
        if (!c.on) continue;
        EXPECT_FLOAT_EQ(Filter().blend, c.blend);
        // The filter counts its types from 1 and the setting from 0, so setting 2 gives type 3.
        EXPECT_EQ(Filter().type, c.type + 1);
        EXPECT_EQ(Filter().colorize, c.colorize);
    }
    // A type the game does not know changes nothing.
    SetFilterType(1);
    // Starting from 1 and not 0 tells an ignored value from a fall back to the first type.
    SetFilterType(7);
    EXPECT_EQ(Look()._shaderType->Text(), "Type A - Modified");
    EXPECT_TRUE(Filter().active);
    // The paper button cycles through the four, and round again.
    SetFilterType(3);
    // Pressed at the last type, this tests the wrap from 3 to 0, and that the filter comes on
    // again.
    Game().OnToggleCameraFilter();
    EXPECT_EQ(Game().FilterType(), 0);
    EXPECT_TRUE(Filter().active);
}

TEST_F(PresentationTest, EachThemeSendsItsEventAndTheSceneTakesItsLook) {
    struct Case {
        int index;
        const char* event;
        // Kept apart from the index because an unknown theme takes another's look: 5 gets look 0
        // and sends Theme_A.
        int look;
    };
    const Case cases[] = {
        {0, "Theme_A", 0}, {1, "Theme_B", 1}, {2, "Theme_C", 2}, {5, "Theme_A", 0}};
    Launch();
    auto& camera = *Engine().Find("Main/Camera")->GetComponent<platform::Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Theme_A is in two rows and a launch sends a theme event as well, so only the growth by
        // one is compared.
        const int before = EventCount(c.event);
        SetTheme(c.index);
        EXPECT_EQ(EventCount(c.event), before + 1);
        EXPECT_EQ(camera.clearColor, scene::MainSceneFlow::ThemeFor(c.look).paper);
    }
    // The three looks differ, so the check above tells them apart.
    EXPECT_FALSE(scene::MainSceneFlow::ThemeFor(0).paper ==
                 scene::MainSceneFlow::ThemeFor(1).paper);
    EXPECT_FALSE(scene::MainSceneFlow::ThemeFor(1).paper ==
                 scene::MainSceneFlow::ThemeFor(2).paper);
}

TEST_F(PresentationTest, EachHeartColourNameGivesItsColourAndAnUnknownOneGivesPink) {
    struct Case {
        const char* name;
        platform::Color color;
    };
    const platform::Color pink{1, 0, 0.92941177f, 1};
    const Case cases[] = {{"black", {0, 0, 0, 1}}, {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
                          {"red", {1, 0, 0, 1}},   {"pink", pink},
                          {"violet", pink},        {"", pink}};
    Launch();
    auto& hearts = *Look()._heartsVFX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grey that no row expects. Without it the rows after pink would pass even if the name
        // were ignored, as the hearts would still be pink.
        hearts.startColor = {0.5f, 0.5f, 0.5f, 1};
        SetHeartColor(c.name);
        EXPECT_EQ(hearts.startColor, c.color);
    }
    // The rainbow starts from red and moves on with the frames.
    SetHeartColor("rainbow");
    // Checked before any frame runs, while the colour is still the starting one.
    EXPECT_EQ(hearts.startColor, (platform::Color{1, 0, 0, 1}));
    Run(0.5);
    // Asks only that the colour has left red, not which one it has reached.
    EXPECT_FALSE(hearts.startColor == (platform::Color{1, 0, 0, 1}));
}

TEST_F(PresentationTest, TheBackgroundToggleShowsTheOtherBackdropAndIsKeptAcrossLaunches) {
    Launch();
    EXPECT_EQ(Game().CurrentBackground(), "sky");
    EXPECT_TRUE(Look()._background_A->ActiveSelf());
    EXPECT_FALSE(Look()._background_B->ActiveSelf());
    // Both backdrops are checked after each switch, so showing the two at once, or neither, fails.
    Game().ToggleBackground();
    EXPECT_EQ(Game().CurrentBackground(), "mountains");
    EXPECT_FALSE(Look()._background_A->ActiveSelf());
    EXPECT_TRUE(Look()._background_B->ActiveSelf());
    Quit();
    Launch();
    EXPECT_EQ(Game().CurrentBackground(), "mountains");
    EXPECT_FALSE(Look()._background_A->ActiveSelf());
    EXPECT_TRUE(Look()._background_B->ActiveSelf());
    // Toggling from the restored state shows that the relaunch brought back the choice itself and
    // not just the picture.
    Game().ToggleBackground();
    EXPECT_EQ(Game().CurrentBackground(), "sky");
    EXPECT_TRUE(Look()._background_A->ActiveSelf());
    EXPECT_FALSE(Look()._background_B->ActiveSelf());
}

// The round-clear card lies over the keyboard while it is shown, and lets taps through after.
TEST_F(PresentationTest, TheRoundClearCardBlocksTapsWhileShownAndNotAfter) {
    Launch();
    PressPlay();
    // Presses and releases at the Z key's position and asks whether the router gives that key's
    // button. If something over the key takes the tap, the answer is false.
    auto keyTakesTaps = [this] {
        auto* key = Keyboard().FindKey("Z");
        platform::TapRouter router(Engine());
        const auto at = key->gameObject().transform().Position();
        router.PointerDown(at);
        return router.PointerUp(at) == key->_button;
    };
    // Z must be reachable to begin with, or the later refusal would say nothing about the card.
    ASSERT_TRUE(keyTakesTaps());
    TapAnswer();
    const auto& card = *Game().Parts().roundClear._roundClearCanvasImage;
    // Steps frame by frame to stop as soon as the card is fully shown. The 600-frame limit ends
    // the wait if it never is, and the assert below then fails.
    for (int frame = 0; frame < 600 && card.alpha < 1; ++frame)
        Run(kFrame);
    ASSERT_GE(card.alpha, 1.0f);
    EXPECT_FALSE(keyTakesTaps());
    // Time for the card to fade out completely; the next check wants an alpha of exactly 0.
    Run(3.0);
    EXPECT_EQ(card.alpha, 0.0f);
    EXPECT_TRUE(keyTakesTaps());
}

}  // namespace
