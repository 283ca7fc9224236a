// A player who skips the loading screen gets the menu whole at once: the layer and the main
// screen appear without their fades, the loading overlay is gone and PLAY takes the next tap.
#include <gtest/gtest.h>

#include "framework/screens/LoadingScene.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TapRouter.h"
#include "support/GameFixture.h"

namespace {

class StartupSkipTest : public testing_support::GameFixture {
protected:
    float MenuAlpha() {
        return Engine().Find("Main/Menu")->GetComponent<platform::OpacityGroup>()->alpha;
    }
    float MainScreenAlpha() {
        return Engine().Find("Main/Menu/MainView")->GetComponent<platform::OpacityGroup>()->alpha;
    }
    // Presses and releases at the middle of PLAY through a router of its own. The result is true
    // only when the router names PLAY's own button, so something lying over it makes this false.
    bool PlayTakesATap() {
        platform::SceneObject* play = Engine().Find("Main/Menu/MainView/LayoutA/PlayButton");
        platform::TapRouter router(Engine());
        router.PointerDown(play->transform().Position());
        return router.PointerUp(play->transform().Position()) ==
               play->GetComponent<platform::Button>();
    }
};

TEST_F(StartupSkipTest, WithoutASkipTheMenuFadesIn) {
    Launch(0);
    Run(3 * kFrame);
    // The layer and the screen have separate opacities, and the product is below 1 when either is
    // still fading: 1.0 and 0.4 give 0.4. This shows that the fades are there for the skip to
    // remove.
    EXPECT_LT(MenuAlpha() * MainScreenAlpha(), 1.0f);
}

TEST_F(StartupSkipTest, ASkipBringsTheMenuInWholeAtOnceAndPlayAnswers) {
    Launch(0);
    Engine().Events().Send(ZYR::LoadingScene::kSkipEvent);
    // The same three frames as in the test above, so the skip is what makes the difference.
    Run(3 * kFrame);
    EXPECT_EQ(MenuAlpha(), 1.0f);
    EXPECT_EQ(MainScreenAlpha(), 1.0f);
    // Both ends are accepted: the overlay removed from the scene, or still there but switched off.
    EXPECT_FALSE(Engine().Find("Main/LoadingOverlay") &&
                 Engine().Find("Main/LoadingOverlay")->ActiveSelf());
    EXPECT_TRUE(PlayTakesATap());
}

TEST_F(StartupSkipTest, FadesAreOrdinaryAgainOnceTheSkipHasPassed) {
    Launch(0);
    Engine().Events().Send(ZYR::LoadingScene::kSkipEvent);
    Run(2.0);
    ZYR::UIController::Instance()->Show("shop");
    // A single frame, to catch the shop in the middle of its fade; if the skip were still in
    // force, its alpha would already be 1.
    Run(kFrame);
    const auto* shop =
        Engine().Find("Main/Overlay/ShopScreen")->GetComponent<platform::OpacityGroup>();
    EXPECT_LT(shop->alpha, 1.0f) << "the shop fades in as it always does";
}

}  // namespace
