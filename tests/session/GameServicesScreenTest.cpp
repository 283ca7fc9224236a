// The game service's screen in the real main scene: the trophy button opens it through the
// session, with the best score the session reported and each achievement's state; the back key
// closes it.
#include "scene/GameServicesScreen.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/PlayerKeys.h"
#include "services/GameServicesController.h"
#include "services/LocalGameService.h"
#include "tests/support/GameFixture.h"

namespace {

class GameServicesScreenTest : public testing_support::GameFixture {
protected:
    void LaunchWithService() {
        Launch();
        service = std::make_unique<ZYR::LocalGameService>(
            Store(), [this] { Engine().Events().Send(ZYR::LocalGameService::kShowEvent); });
        ZYR::GameServicesController::SetCollaborators(service.get(), &Store());
        ZYR::GameServicesController::Init();
        service->Start();
    }
    ~GameServicesScreenTest() override { Shutdown(); }

    platform::Popup& Screen() {
        return *platform::Popup::Find(Engine(), scene::kGameServicesPopup);
    }
    void PressTrophy() {
        auto* button = Engine().Find("Main/Menu/MainView/GameServicesButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetComponent<platform::Button>()->Click());
        Run(0.5);
    }

    std::unique_ptr<ZYR::LocalGameService> service;
};

}  // namespace

TEST_F(GameServicesScreenTest, TheTrophyShowsTheReportedBestScoreAndTheAchievementsReached) {
    LaunchWithService();
    PressPlay();
    // A full chest meter: the win opens the chest screen, whose score is added on leaving it.
    SetChestMeter(3);
    TapAnswer();
    Run(3);
    Game().OnNextLevel();
    Run(4.5);
    const int score = Game().Score();
    ASSERT_GT(score, 0);
    // What the trophy on the main view asks for.
    Game().OpenLeaderboards();
    Run(0.5);
    ASSERT_TRUE(Screen().IsShown());
    auto* screen = Engine().FindObjectOfType<scene::GameServicesScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bestScore->Text(), std::to_string(score));
    const auto& achievements = ZYR::LocalGameService::Achievements();
    ASSERT_EQ(screen->rows.size(), achievements.size());
    for (size_t i = 0; i < achievements.size(); ++i) {
        SCOPED_TRACE(achievements[i].id);
        const bool reached = score >= achievements[i].score;
        EXPECT_EQ(screen->rows[i].unlocked->ActiveSelf(), reached);
        EXPECT_EQ(screen->rows[i].locked->ActiveSelf(), !reached);
    }
    Engine().FindObjectOfType<scene::PlayerKeys>()->Back();
    Run(0.5);
    EXPECT_FALSE(Screen().IsShown());
}

TEST_F(GameServicesScreenTest, WithoutAStartedServiceTheScreenWaitsForTheSignIn) {
    Launch();
    ZYR::LocalGameService later(
        Store(), [this] { Engine().Events().Send(ZYR::LocalGameService::kShowEvent); });
    ZYR::GameServicesController::SetCollaborators(&later, &Store());
    ZYR::GameServicesController::Init();
    PressTrophy();
    EXPECT_FALSE(Screen().IsShown());
    later.Start();
    Run(0.5);
    EXPECT_TRUE(Screen().IsShown());
    ZYR::GameServicesController::Reset();
}
