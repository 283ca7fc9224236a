#include "app/WindowedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameServices.h"
#include "companions/InterfaceHitTest.h"
#include "companions/PetController.h"
#include "framework/profile/TimeController.h"
#include "framework/profile/UserController.h"
#include "framework/screens/UIController.h"
#include "platform/core/FixedFramePacer.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Clipboard.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextInput.h"
#include "services/AdsController.h"
#include "services/ControllerSession.h"
#include "services/NotificationsController.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kFirstFrame = "The first frame of the main view was drawn at";

// Moves its object a little every frame, so that every frame looks different.
class Drift : public platform::Component {
protected:
    void Update() override {
        const platform::Vec2 p = transform().Position();
        transform().SetPosition({p.x + 1, p.y});
    }
};

void AddCameraAndDrift(platform::Scene& scene) {
    scene.Root().CreateChild("Camera").AddComponent<platform::Camera>();
    auto& thing = scene.Root().CreateChild("Thing");
    thing.transform().size = {40, 40};
    thing.AddComponent<platform::Image>();
    thing.AddComponent<Drift>();
}

// The window's real frame loop over the null back ends, with a loading scene that brings in a
// small "Main" when the script says so. No game: only the loop's own work is under test.
class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        AddCameraAndDrift(engine.CreateScene("Loading"));
        engine.RegisterScene("Main", AddCameraAndDrift);
        services = std::make_unique<app::GameServices>(controllers, engine, data, preferences,
                                                       app::GameServices::Settings{}, nullptr);
    }
    ~FrameLoopTest() override { services.reset(); }
    static ZYR::ControllerSession::Parts Parts(platform::DataFolder& data,
                                               platform::Engine& engine) {
        ZYR::ControllerSession::Parts parts;
        parts.profile = &data;
        parts.frames = &engine.Clock();
        return parts;
    }

    int Run(platform::ScriptedInput& input) { return RunOn(renderer, input); }
    int RunOn(platform::Renderer& window, platform::ScriptedInput& input) {
        app::WindowedGame game(engine, *services, app::Options{});
        platform::FixedFramePacer pacer(kFrame);
        return game.Run(window, input, pacer);
    }

    platform::testing::TempFolder folder;
    platform::DataFolder data{folder.Path()};
    platform::PreferenceStore preferences{folder.Path() / "preferences.sqlite"};
    platform::Engine engine;
    ZYR::ControllerSession controllers{Parts(data, engine)};
    platform::NullRenderer renderer;
    std::unique_ptr<app::GameServices> services;
};

TEST_F(FrameLoopTest, DrawsEverySecondFrameAndAtOnceWhenASceneArrives) {
    std::vector<int> drawnBefore;  // frames drawn before each frame began
    platform::ScriptedInput input(12, [&](int frame, const platform::InputHandlers&) {
        drawnBefore.push_back(renderer.FramesDrawn());
        if (frame == 7) engine.CreateScene("Overlay");  // arrives on an odd frame
    });
    EXPECT_EQ(Run(input), 0);
    // Frames 0, 2, 4 and 6 are drawn, 7 for the arrival, then 8 and 10.
    EXPECT_EQ(drawnBefore, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7}));
    EXPECT_EQ(renderer.FramesDrawn(), 7);
}

TEST_F(FrameLoopTest, ReportsTheFirstFrameOfTheMainViewOnceAndStartsTypingThen) {
    platform::LogCapture log;
    int reportsBeforeMain = -1;
    platform::ScriptedInput input(30, [&](int frame, const platform::InputHandlers&) {
        if (frame == 4) {
            reportsBeforeMain = log.Count(platform::LogLevel::Info, kFirstFrame);
            engine.LoadSceneAsync("Main");
        }
    });
    Run(input);
    EXPECT_EQ(reportsBeforeMain, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, kFirstFrame), 1);
    // Asked for on frame 4, built two frames later (an odd one) and drawn at once.
    EXPECT_EQ(input.TextInputStartedAt(), 5);
    EXPECT_GT(renderer.FramesDrawn(), 10);  // drawing went on after the report
}

TEST_F(FrameLoopTest, EndsOnTheEnginesQuitRequestWithTheQuitCallsRun) {
    platform::ScriptedInput input(1000, [&](int frame, const platform::InputHandlers&) {
        if (frame == 3) engine.RequestQuit();
    });
    EXPECT_EQ(Run(input), 0);
    EXPECT_LT(input.Frame(), 10);
}

// The whole game under the loop: keys typed while an advertisement covers it play nothing.

// An interface that covers the whole window; it counts how often the pet asked it.
class CoveredEverywhere : public companions::InterfaceHitTest {
public:
    bool Lists(platform::Vec2) const override {
        ++asked;
        return true;
    }
    mutable int asked = 0;
};

TEST_F(FrameLoopTest, HandsThePetTheWindowsSizeAndKSearchesItsSpotAgain) {
    engine.RegisterScene("Pet", [](platform::Scene& scene) {
        scene.Root().CreateChild("Pet").AddComponent<companions::PetController>();
    });
    platform::NullRenderer wide({1280, 720});
    auto covered = std::make_shared<CoveredEverywhere>();
    companions::PetController* pet = nullptr;
    platform::Vec2 seen;
    int askedBeforeK = -1;
    platform::ScriptedInput input(14, [&](int frame, const platform::InputHandlers& h) {
        if (frame == 2) engine.LoadSceneAsync("Pet");
        if (frame == 8) {
            pet = engine.FindObjectOfType<companions::PetController>();
            if (!pet) return;
            pet->SetHitTest(covered);
            seen = pet->Projection().screen;
            askedBeforeK = covered->asked;
            h.key(platform::Key::K, platform::kModNone);
        }
        if (frame == 10) h.key(platform::Key::K, platform::kModCtrl);  // a shortcut, not the pet's
    });
    RunOn(wide, input);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(seen, (platform::Vec2{1280, 720}));
    // One search: the spot, then its 60 steps, all behind the interface.
    EXPECT_EQ(askedBeforeK, 0);
    EXPECT_EQ(covered->asked, 61);
    // Without the loop's renderer, the pet goes back to the page's size.
    EXPECT_EQ(pet->Projection().screen, (platform::Vec2{540, 960}));
}

class WindowedRoundTest : public testing_support::GameFixture {};

TEST_F(WindowedRoundTest, KeysAreBlockedWhileAnAdCoversTheGame) {
    Launch();
    PressPlay();
    // The window's services, with the fixture's scripted provider behind the ads controller.
    app::GameServices services(*_controllers, Engine(), _local->Data(), Store(), {}, nullptr);
    StartServices();
    adProvider.ready = true;
    bool typedUnderAd = false;
    platform::ScriptedInput input(12, [&](int frame, const platform::InputHandlers& h) {
        if (frame == 1) {
            ASSERT_TRUE(ZYR::AdsController::ShowRewardedAd("", "revive"));
        }
        if (frame == 2) {
            ASSERT_TRUE(services.AdOnScreen());
            h.textTyped("c");
            typedUnderAd = Keyboard().FindKey("C")->Touched();
            h.back();  // would leave the round for the menu
        }
        if (frame == 4) SkipAd();
        if (frame == 6) {
            ASSERT_FALSE(services.AdOnScreen());
            h.textTyped("c");
        }
    });
    platform::NullRenderer renderer;
    platform::FixedFramePacer pacer(kFrame);
    app::WindowedGame game(Engine(), services, app::Options{});
    game.Run(renderer, input, pacer);
    EXPECT_FALSE(typedUnderAd);
    // Still in the round after the back key under the ad, and typing plays again once it is gone.
    EXPECT_TRUE(Keyboard().FindKey("C")->Touched());
    services.Shutdown();
}

// The window's keys go through the scene: behind the shop a letter plays nothing and Escape
// closes the shop, leaving the round on screen; Escape on the round goes back to the main view.
TEST_F(WindowedRoundTest, KeysBehindTheShopPlayNothingAndEscapeClosesItFirst) {
    Launch();
    PressPlay();
    app::GameServices services(*_controllers, Engine(), _local->Data(), Store(), {}, nullptr);
    StartServices();
    auto& ui = *ZYR::UIController::Instance();
    std::string topAfterFirstBack;
    bool roundAfterFirstBack = false;
    platform::ScriptedInput input(60, [&](int frame, const platform::InputHandlers& h) {
        if (frame == 1) ui.Show("shop");
        if (frame == 2) h.textTyped("c");
        if (frame == 3) h.back();
        if (frame == 4) {
            topAfterFirstBack = ui.CurrentScreenId();
            roundAfterFirstBack = ui.GameCanvas->interactable;
        }
        if (frame == 40) h.back();  // past the back key's latch
    });
    platform::NullRenderer renderer;
    platform::FixedFramePacer pacer(kFrame);
    app::WindowedGame game(Engine(), services, app::Options{});
    game.Run(renderer, input, pacer);
    EXPECT_FALSE(Keyboard().FindKey("C")->Touched());
    EXPECT_EQ(topAfterFirstBack, "main");
    EXPECT_TRUE(roundAfterFirstBack);
    EXPECT_FALSE(ui.GameCanvas->interactable);  // the second Escape left the round
    services.Shutdown();
}

TEST_F(WindowedRoundTest, CtrlVPastesIntoTheFocusedInputOrElseOffersTheLinkOpener) {
    Launch();
    app::GameServices services(*_controllers, Engine(), _local->Data(), Store(), {}, nullptr);
    StartServices();
    platform::NullClipboard clipboard;
    clipboard.SetText("RED FOX");
    auto* field = Engine()
                      .Find("Main/Menu/CustomPuzzleScreen/Card/PuzzleField/Input")
                      ->GetComponent<platform::TextInput>();
    std::vector<std::string> offered;
    platform::ScriptedInput input(40, [&](int frame, const platform::InputHandlers& h) {
        if (frame == 1) ZYR::UIController::Instance()->ShowBasic("custom");
        if (frame == 10) h.key(platform::Key::V, platform::kModCtrl);
        if (frame == 11) {
            field->Unfocus();
            clipboard.SetText("hangman://open?gameData=x");
        }
        if (frame == 12) h.key(platform::Key::V, platform::kModCtrl);
    });
    platform::NullRenderer renderer;
    platform::FixedFramePacer pacer(kFrame);
    app::WindowedGame game(Engine(), services, app::Options{});
    game.SetClipboard(&clipboard);
    game.SetLinkOpener([&](const std::string& text) {
        offered.push_back(text);
        return true;
    });
    game.Run(renderer, input, pacer);
    EXPECT_EQ(field->Text(), "RED FOX");
    EXPECT_EQ(offered, std::vector<std::string>{"hangman://open?gameData=x"});
    services.Shutdown();
}

}  // namespace
