/*
 * Runs a UIController over four small screens and checks what opens, what hides, which sounds are
 * asked for and in what order. Launch registers a scene whose builder, Build, makes two canvases,
 * the controller and the screens, and then runs one frame. Controller events and screen actions
 * append to the lists sounds, switches and actions, which tests compare whole; ClearLogs empties
 * them between the setup and the step under test. Special screen settings go into customize before
 * Launch, as Build calls it. NewEngine allows a second launch within one test, with the stored
 * preferences carried over.
 */
#include "framework/screens/UIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "LaunchFixture.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/OpacityGroup.h"

using platform::LogCapture;
using platform::LogLevel;
using ZYR::UIController;
using ZYR::UIScreen;

namespace {

// A screen that records the refresh requests it gets.
class RecordingScreen : public UIScreen {
public:
    // Holds the data string of each call: empty for a show or a layer fade, "update" for
    // UpdateAllActiveScreens.
    std::vector<std::string> showings;
    void OnShowing(const std::string& data) override { showings.push_back(data); }
};

class UIControllerTest : public testing_support::LaunchFixture {
protected:
    // Four screens under the menu layer: two full screens ("main", "options") and two popups.
    void Launch() {
        Engine().RegisterScene("Main", [this](platform::Scene& scene) { Build(scene); });
        Engine().LoadScene("Main");
        Frames(1);  // the controller's first frame
    }

    // Runs while the scene loads and fills ui and screens, which point into that scene. The order
    // of the ids is kept in uiScreens and is the order in which a full-screen show hides them, so
    // the expected action lists depend on it.
    void Build(platform::Scene& scene) {
        auto& root = scene.Root();
        auto& menu = root.CreateChild("Menu");
        auto& game = root.CreateChild("Game");
        ui = &root.CreateChild("UI").AddComponent<UIController>();
        ui->MainCanvas = &menu.AddComponent<platform::OpacityGroup>(0.0f);
        ui->GameCanvas = &game.AddComponent<platform::OpacityGroup>(1.0f);
        ui->OnOpenPopup.Add(this, [this] { sounds.push_back("open"); });
        ui->OnClosePopup.Add(this, [this] { sounds.push_back("close"); });
        ui->OnSwitchingScreens.Add(
            this, [this](const std::string& from, const std::string& to, bool overlay) {
                switches.push_back(from + ">" + to + (overlay ? " overlay" : ""));
            });
        // A counter replaces the clock: readings run 1001, 1002 and so on, so two closings can't
        // share a value and a later LastClosed is greater.
        ui->NowTicks = [this] { return ++ticks; };
        for (const char* id : {"main", "options", "popupA", "popupB"}) {
            auto& object = menu.CreateChild(id);
            object.AddComponent<platform::OpacityGroup>(1.0f);
            auto& screen = object.AddComponent<RecordingScreen>();
            screen.id = id;
            // rfind with start 0 can match at position 0 alone, so this is a prefix test: true for
            // popupA, false for options.
            screen.IsPopup = std::string(id).rfind("popup", 0) == 0;
            screen.OnShow.push_back([this, id] { actions.push_back(std::string("show:") + id); });
            screen.OnHide.push_back([this, id] { actions.push_back(std::string("hide:") + id); });
            screens[id] = &screen;
            ui->uiScreens.push_back(&screen);
        }
        // Last, so that customize finds the four screens through Screen() and can still change
        // them before the first frame.
        if (customize) customize();
    }

    RecordingScreen& Screen(const std::string& id) { return *screens.at(id); }
    // Ids of the open screens, oldest first; a popup laid over a screen comes after it.
    std::vector<std::string> OpenIds() const {
        std::vector<std::string> ids;
        for (const UIScreen* s : ui->openScreens)
            ids.push_back(s->id);
        return ids;
    }
    int Count(const std::vector<std::string>& list, const std::string& item) const {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    void ClearLogs() {
        sounds.clear();
        switches.clear();
        actions.clear();
    }

    std::function<void()> customize;
    UIController* ui = nullptr;
    std::map<std::string, RecordingScreen*> screens;
    std::vector<std::string> sounds, switches, actions;
    int64_t ticks = 1000;
};

}  // namespace

TEST_F(UIControllerTest, FirstLaunchShowsNoScreenAndTheNextOpensMainWithItsSound) {
    Launch();
    for (auto& [id, screen] : screens) {
        SCOPED_TRACE(id);
        EXPECT_EQ(screen->Alpha(), 0);
        EXPECT_FALSE(screen->ActiveScreen);
        EXPECT_FALSE(screen->canvasGroup->blocksRaycasts);
        EXPECT_EQ(screen->soundcount, 1);  // the start-up hide counted, silently
    }
    EXPECT_TRUE(ui->openScreens.empty());
    EXPECT_EQ(ui->CurrentScreenId(), "");
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Store().HasKey("FirstRunSequenceUI"));

    // The second launch gets a new engine but the same stored preferences, so the key checked
    // above is there when the controller starts. The old pointers in screens are dropped; Build
    // fills in new ones.
    NewEngine();
    screens.clear();
    ClearLogs();
    Launch();
    EXPECT_EQ(ui->CurrentScreenId(), "main");
    EXPECT_EQ(sounds, std::vector<std::string>{"open"});
    EXPECT_EQ(switches, std::vector<std::string>{">main"});
    Run(0.3);
    EXPECT_EQ(Screen("main").Alpha(), 1);
    EXPECT_TRUE(Screen("main").canvasGroup->blocksRaycasts);
    EXPECT_EQ(Screen("options").Alpha(), 0);
}

TEST_F(UIControllerTest, AShowFadesInToItsOpacityAndAHideStopsTheFadeAtOnce) {
    customize = [this] { Screen("options").defaultAlpha = 0.8f; };
    Launch();
    ui->ShowBasic("options");
    // Read before a frame has run: the show itself takes the first step of the fade.
    const float first = Screen("options").Alpha();
    EXPECT_GT(first, 0);  // visible from the frame of the show
    Run(0.1);
    EXPECT_GT(Screen("options").Alpha(), first);
    EXPECT_LT(Screen("options").Alpha(), 0.8f);
    // About 0.3 s have now passed in total, enough for the fade to end exactly on defaultAlpha,
    // 0.8, and not on 1.
    Run(0.2);
    EXPECT_EQ(Screen("options").Alpha(), 0.8f);

    ui->ShowBasic("popupA");
    Run(0.1);
    ui->Hide("popupA");
    EXPECT_EQ(Screen("popupA").Alpha(), 0);
    EXPECT_FALSE(Screen("popupA").canvasGroup->blocksRaycasts);
    Run(0.3);
    EXPECT_EQ(Screen("popupA").Alpha(), 0);  // the fade did not bring it back

    Screen("popupB").UseFadeIn = false;
    ui->ShowBasic("popupB");
    EXPECT_EQ(Screen("popupB").Alpha(), 1);
}

TEST_F(UIControllerTest, ShowingAVisibleScreenChangesNothingEvenUnderAPopup) {
    Launch();
    ui->ShowBasic("main");
    Run(0.3);
    ui->ShowBasic("popupA");
    ClearLogs();
    bool told = false;
    // The last argument is a callback for a show that takes effect; main is already visible, so it
    // isn't called and main is not moved above popupA.
    ui->Show("main", false, true, false, [&] { told = true; });
    EXPECT_FALSE(told);
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"main", "popupA"}));
    EXPECT_EQ(ui->CurrentScreenId(), "popupA");
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(switches.empty());
}

TEST_F(UIControllerTest, AFullScreenShowSilentlyHidesEveryScreenAndReportsNoFromId) {
    Launch();
    ui->ShowBasic("main");
    ui->ShowBasic("popupA");
    Run(0.3);
    ClearLogs();
    bool told = false;
    ui->Show("options", false, true, false, [&] { told = true; });
    EXPECT_TRUE(told);
    EXPECT_EQ(OpenIds(), std::vector<std::string>{"options"});
    EXPECT_EQ(Screen("main").Alpha(), 0);
    EXPECT_EQ(Screen("popupA").Alpha(), 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"open"});  // no close sounds for the way clearing
    // main and popupA were open, yet the from id is empty, unlike a popup laid over main, which
    // reports "main>popupA overlay".
    EXPECT_EQ(switches, std::vector<std::string>{">options"});
    // Every screen is hidden again, the ones already hidden too, and the shown one last.
    EXPECT_EQ(actions, (std::vector<std::string>{"hide:main", "hide:options", "hide:popupA",
                                                 "hide:popupB", "show:options"}));
    EXPECT_FALSE(Screen("popupA").bSupressSounds);  // restored after the hide
}

TEST_F(UIControllerTest, APopupLaysOverTheScreenAndTheBackButtonClosesIt) {
    Launch();
    ui->ShowBasic("main");
    Run(0.3);
    ClearLogs();
    ui->ShowBasic("popupA");
    EXPECT_EQ(Screen("main").Alpha(), 1);
    EXPECT_EQ(switches, std::vector<std::string>{"main>popupA overlay"});
    EXPECT_EQ(ui->CurrentScreenId(), "popupA");
    EXPECT_EQ(sounds, std::vector<std::string>{"open"});

    ui->ReportEscPressed();
    EXPECT_EQ(Screen("popupA").Alpha(), 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(OpenIds(), std::vector<std::string>{"main"});
    EXPECT_EQ(Screen("main").Alpha(), 1);
}

TEST_F(UIControllerTest, TheBackButtonClosesOnlyPopupsThatAllowItAndAlwaysRunsTheScreensAction) {
    struct Case {
        const char* screen;
        bool closeOnEsc;
        bool staysOpen;
    };
    // The third row sets the closing flag on a full screen: as options is no popup, the flag has
    // no effect and it stays open.
    for (const Case c :
         {Case{"popupA", true, false}, Case{"popupA", false, true}, Case{"options", true, true}}) {
        SCOPED_TRACE(std::string(c.screen) + (c.closeOnEsc ? " closes" : " stays"));
        NewEngine();
        screens.clear();
        int escKey = 0, hideSelf = 0;
        customize = [&] {
            auto& s = Screen(c.screen);
            s.bClosePopupOnEsc = c.closeOnEsc;
            s.OnEscKey = [&] { ++escKey; };
            s.OnHideSelf = [&] { ++hideSelf; };
        };
        Launch();
        // The first round is a first launch with nothing open; later rounds find the stored key
        // and open main by themselves. Showing main here gives both the same start, and changes
        // nothing if it is visible already.
        ui->ShowBasic("main");
        ui->ShowBasic(c.screen);
        ui->ReportEscPressed();
        EXPECT_EQ(escKey, 1);
        EXPECT_EQ(hideSelf, c.staysOpen ? 0 : 1);
        EXPECT_EQ(ui->CurrentScreenId(), c.staysOpen ? c.screen : "main");
        EXPECT_EQ(Screen(c.screen).IsActive(), c.staysOpen);
    }
}

TEST_F(UIControllerTest, BackPressesWithinAQuarterSecondOfTheLastAreIgnored) {
    int escKey = 0;
    customize = [&] { Screen("main").OnEscKey = [&] { ++escKey; }; };
    Launch();
    ui->ShowBasic("main");
    ui->ReportEscPressed();
    Run(0.1);
    ui->ReportEscPressed();
    EXPECT_EQ(escKey, 1);
    // Presses fall at about 0, 0.1 and 0.3 s. The last is 0.3 s after the accepted press but 0.2 s
    // after the ignored one, so an ignored press does not start the quarter second again.
    Run(0.2);
    ui->ReportEscPressed();
    EXPECT_EQ(escKey, 2);
}

TEST_F(UIControllerTest, BackWithNoOpenScreenShowsTheMainScreen) {
    customize = [this] { ui->MainScreenId = "options"; };
    Launch();  // a first launch: nothing is open
    ui->ReportEscPressed();
    EXPECT_EQ(ui->CurrentScreenId(), "options");
}

TEST_F(UIControllerTest, HidingAHiddenScreenRunsTheHideStepsAgain) {
    Launch();
    ui->ShowBasic("popupA");
    ui->Hide("popupA");
    // Kept for comparison: a repeated hide must write a newer LastClosed even though the screen is
    // already hidden.
    const int64_t closed = Screen("popupA").LastClosed;
    ClearLogs();
    ui->Hide("popupA");
    EXPECT_EQ(actions, std::vector<std::string>{"hide:popupA"});
    EXPECT_GT(Screen("popupA").LastClosed, closed);
    EXPECT_EQ(sounds, std::vector<std::string>{"close"});
}

TEST_F(UIControllerTest, ScreensNamedInTheSceneParametersOpenOnePerFrame) {
    ZYR::SceneParameters::Parameters["UISCREEN_0"] = std::string("popupA");
    ZYR::SceneParameters::Parameters["UISCREEN_1"] = std::string("missing");
    // There is no UISCREEN_2. Frame one opens popupA, frame two logs the missing id and frame
    // three opens popupB, so a gap in the numbers neither ends the list nor uses up a frame, while
    // an unknown id does use one.
    ZYR::SceneParameters::Parameters["UISCREEN_3"] = std::string("popupB");
    LogCapture log;
    Launch();
    EXPECT_EQ(OpenIds(), std::vector<std::string>{"popupA"});
    EXPECT_TRUE(Screen("popupA").ActiveScreen);
    EXPECT_EQ(Screen("popupA").Alpha(), 0);  // open and transparent
    Frames(1);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[UIScreenController] No UIScreen exists with the id missing"),
        1);
    Frames(1);
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"popupA", "popupB"}));
    EXPECT_GT(Screen("popupB").Alpha(), 0);
    EXPECT_FALSE(Store().HasKey("FirstRunSequenceUI"));

    // Bringing the transparent one into sight keeps its place in the list.
    ui->ShowBasic("popupA");
    EXPECT_GT(Screen("popupA").Alpha(), 0);
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"popupA", "popupB"}));
}

TEST_F(UIControllerTest, AScreenThatHidesAllOthersGivesThemBackWhenItCloses) {
    customize = [this] { Screen("popupB").HideAllOthers = true; };
    Launch();
    ui->ShowBasic("main");
    ui->ShowBasic("popupA");
    Run(0.3);
    ui->ShowBasic("popupB");
    EXPECT_EQ(Screen("main").Alpha(), 0);
    EXPECT_EQ(Screen("popupA").Alpha(), 0);
    // Out of sight is not closed: ActiveScreen stays true while the opacity is 0, and the old
    // opacity is kept by id to be put back.
    EXPECT_TRUE(Screen("main").ActiveScreen);
    EXPECT_EQ(ui->hiddenScreenAlphas.at("main"), 1);
    ui->Hide("popupA");  // closed while out of sight
    ui->ReportEscPressed();
    EXPECT_EQ(ui->CurrentScreenId(), "main");
    EXPECT_EQ(Screen("main").Alpha(), 1);
    EXPECT_EQ(Screen("popupA").Alpha(), 0);  // a closed screen does not come back
}

TEST_F(UIControllerTest, LayerFadesMoveTheTouchesAndRefreshTheVisibleScreens) {
    Launch();
    ui->ShowBasic("main");
    Run(0.3);
    // The argument false brings the named layer in and true takes it out. Touches move to the
    // incoming layer at once, before a frame runs.
    ui->FadeGameCanvas(false);
    EXPECT_FALSE(ui->MainCanvas->blocksRaycasts || ui->MainCanvas->interactable);
    EXPECT_TRUE(ui->GameCanvas->blocksRaycasts && ui->GameCanvas->interactable);
    EXPECT_EQ(Screen("main").showings, std::vector<std::string>{""});  // from the show only

    ui->FadeMainCanvas(false);
    EXPECT_TRUE(ui->MainCanvas->blocksRaycasts && ui->MainCanvas->interactable);
    EXPECT_FALSE(ui->GameCanvas->blocksRaycasts || ui->GameCanvas->interactable);
    // The second entry comes from the main layer's fade-in, which refreshes visible screens with
    // empty data; options is hidden and gets none.
    EXPECT_EQ(Screen("main").showings, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Screen("options").showings.empty());
    Run(0.1);
    EXPECT_GT(ui->MainCanvas->alpha, 0);
    EXPECT_LT(ui->MainCanvas->alpha, 1);
    Run(0.2);
    EXPECT_EQ(ui->MainCanvas->alpha, 1);

    ui->FadeMainCanvas(true);
    Run(0.3);
    EXPECT_EQ(ui->MainCanvas->alpha, 0);
    EXPECT_EQ(ui->GameCanvas->alpha, 1);

    // Two fades started together run side by side; the later one has the last word.
    ui->FadeGameCanvas(true);
    ui->FadeGameCanvas(false);
    Run(0.3);
    EXPECT_EQ(ui->GameCanvas->alpha, 1);

    ui->UpdateAllActiveScreens();
    EXPECT_EQ(Screen("main").showings.back(), "update");
    EXPECT_TRUE(Screen("options").showings.empty());
}

TEST_F(UIControllerTest, MissingPiecesAreLoggedOrIgnored) {
    customize = [this] {
        auto& bare = ui->gameObject().CreateChild("Bare").AddComponent<UIScreen>();
        bare.id = "bare";
        ui->uiScreens.push_back(&bare);
        // A screen whose group sits on a child keeps the group the scene gave it.
        auto& framed = ui->gameObject().CreateChild("Framed");
        auto& panel = framed.CreateChild("Panel").AddComponent<platform::OpacityGroup>();
        auto& screen = framed.AddComponent<UIScreen>();
        screen.id = "framed";
        screen.canvasGroup = &panel;
        ui->uiScreens.push_back(&screen);
    };
    Launch();
    LogCapture log;
    ui->Show("nope");
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[UIScreenController] No UIScreen exists with the id nope"),
        1);
    EXPECT_TRUE(ui->openScreens.empty());

    // A screen without an opacity group only records its flag.
    UIScreen& bare = *ui->GetScreenInfo("bare");
    bare.SetActive(true);
    EXPECT_TRUE(bare.ActiveScreen);
    // IsActive needs a group to look at, so it is false here although the flag is true.
    EXPECT_FALSE(bare.IsActive());
    // Without a group neither the start-up hide nor SetActive is counted; the screens that have
    // one start at 1.
    EXPECT_EQ(bare.soundcount, 0);

    ui->ShowBasic("framed");
    EXPECT_TRUE(ui->GetScreenInfo("framed")->IsActive());

    EXPECT_EQ(ui->CanvasAlpha(), 1);
    ui->SetCanvasAlpha(0.2f);
    // framed is already visible, yet the show brings the canvas opacity back from 0.2 to 1.
    ui->ShowBasic("framed");
    EXPECT_TRUE(ui->GetScreenInfo("framed")->IsActive());

    EXPECT_EQ(ui->CanvasAlpha(), 1);

    ui->ShowBasic("main");
    // This call logs a warning and does not open options, so main remains the current screen.
    ui->SetCurrentUIScreen(&Screen("options"));
    EXPECT_TRUE(log.Contains("WARNING current Screen set options (UIScreen)"));
    EXPECT_EQ(ui->CurrentScreenId(), "main");
}
