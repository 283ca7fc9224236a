// A whole session played from the keyboard alone, through the window's own frame loop and key
// handling: the main view, a round won, the chest screen, the shop and its gift, the settings,
// and back to the main view. The test presses keys as a player watching the screen would: Tab
// until the ring is on what it wants, the arrows to walk the on-screen keyboard, Enter or Space
// to press, Escape to go back. Nothing is clicked or called behind the keys' back.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "app/GameServices.h"
#include "app/WindowedGame.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/FixedFramePacer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "support/GameFixture.h"

namespace {

using platform::InputHandlers;
using platform::Key;

constexpr const char* kChestCard = "Main/GameView/ChestScreen/Sheet/Card/";
constexpr const char* kShopCard = "Main/Overlay/ShopScreen/Card/";
constexpr const char* kOptionsCard = "Main/Menu/OptionsScreen/Card/";
constexpr int kMostPresses = 80;

class KeyboardSessionTest : public testing_support::GameFixture {
protected:
    // One thing the player does: called once a frame until it says it is done.
    using Step = std::function<bool(const InputHandlers&)>;

    void Then(std::string what, Step step) {
        _steps.emplace_back(std::move(what), std::move(step));
    }
    void Press(Key key, unsigned modifiers = platform::kModNone) {
        Then("press", [=](const InputHandlers& h) {
            h.key(key, modifiers);
            return true;
        });
    }
    // Typed text, one character a frame, as the window hands it on.
    void Type(const std::string& text) {
        for (char c : text) {
            Then("type", [c](const InputHandlers& h) {
                h.textTyped(std::string(1, c));
                return true;
            });
        }
    }
    void Escape() {
        Then("escape", [](const InputHandlers& h) {
            h.back();
            return true;
        });
    }
    void Wait(double seconds) {
        auto frames = std::make_shared<int>(static_cast<int>(std::lround(seconds / kFrame)));
        Then("wait", [frames](const InputHandlers&) { return --*frames <= 0; });
    }
    void WaitForEvent(const std::string& name) {
        auto frames = std::make_shared<int>(900);
        Then("wait for " + name, [this, name, frames](const InputHandlers&) {
            if (EventCount(name) > 0) return true;
            if (--*frames <= 0) Fail("no " + name);
            return false;
        });
    }
    void Expect(const std::string& what, std::function<bool()> check) {
        Then(what, [this, what, check](const InputHandlers&) {
            if (!check()) Fail(what);
            return true;
        });
    }
    // Tab until the ring is on the object at `path`.
    void TabTo(const std::string& path) {
        auto presses = std::make_shared<int>(0);
        Then("tab to " + path, [this, path, presses](const InputHandlers& h) {
            if (FocusedPath() == path) return true;
            if (++*presses > kMostPresses) Fail("Tab never reached " + path);
            h.key(Key::Tab, platform::kModNone);
            return false;
        });
    }
    // The arrows, towards the object at the path `where` says when the step comes (up or down
    // first while it is on another row).
    void ArrowTo(std::function<std::string()> where) {
        auto presses = std::make_shared<int>(0);
        Then("arrows", [this, where, presses](const InputHandlers& h) {
            const std::string path = where();
            if (FocusedPath() == path) return true;
            if (++*presses > kMostPresses || !Ring().Focused())
                Fail("arrows never reached " + path);
            const platform::Vec2 to = Engine().Find(path)->transform().Position();
            const platform::Vec2 at = Ring().Focused()->gameObject().transform().Position();
            if (std::fabs(to.y - at.y) > 20)
                h.key(to.y > at.y ? Key::Up : Key::Down, platform::kModNone);
            else
                h.key(to.x > at.x ? Key::Right : Key::Left, platform::kModNone);
            return false;
        });
    }

    // Plays the steps through the window's loop, a frame at a time, and quits after the last.
    void Play() {
        app::GameServices services(*_controllers, Engine(), _local->Data(), Store(), {}, nullptr);
        StartServices();
        platform::ScriptedInput input(100000, [this](int, const InputHandlers& h) {
            while (!_steps.empty() && _steps.front().second(h))
                _steps.pop_front();
            if (_steps.empty()) Engine().RequestQuit();
        });
        platform::NullRenderer renderer;
        platform::FixedFramePacer pacer(kFrame);
        app::WindowedGame game(Engine(), services, app::Options{});
        game.Run(renderer, input, pacer);
        services.Shutdown();
    }

    platform::FocusRing& Ring() { return *platform::FocusRing::Of(Engine()); }
    std::string FocusedPath() {
        platform::Component* focused = Ring().Focused();
        return focused ? focused->gameObject().Path() : "";
    }
    bool ScreenUp(const std::string& path) {
        return Engine().Find(path)->GetComponent<ZYR::UIScreen>()->ActiveScreen;
    }
    bool OnMainView() {
        const auto& ui = *ZYR::UIController::Instance();
        return !ui.GameCanvas->interactable && ui.CurrentScreenId() == ui.MainScreenId;
    }
    bool InRound() {
        const auto& ui = *ZYR::UIController::Instance();
        return ui.GameCanvas->interactable && ui.CurrentScreenId() == ui.MainScreenId;
    }
    // Whether the ring's dark line is drawn around the object at `path`.
    bool RingAround(const std::string& path) {
        platform::SceneObject* dark = Engine().Find("Main/FocusRing/Dark");
        const platform::Transform& element = Engine().Find(path)->transform();
        if (!dark || !dark->ActiveInHierarchy()) return false;
        const platform::Vec2 d = dark->transform().Position() - element.Position();
        return std::hypot(d.x, d.y) < 1 && dark->transform().size.x > element.size.x &&
               dark->transform().size.y > element.size.y;
    }
    void Fail(const std::string& what) {
        ADD_FAILURE() << "step failed: " << what << " (ring on '" << FocusedPath() << "')";
        _steps.clear();
    }

    std::deque<std::pair<std::string, Step>> _steps;
};

TEST_F(KeyboardSessionTest, AWholeSessionFromTheMainViewAndBackWithKeysAlone) {
    Launch();
    SetChestMeter(3);  // this first win fills the chest
    const std::string play = "Main/Menu/MainView/LayoutA/PlayButton";
    Expect("no ring before a key", [this] { return !Ring().Shown(); });
    TabTo(play);
    Expect("the ring is drawn around PLAY", [&] { return RingAround(play); });
    Press(Key::Enter);
    Wait(1.2);
    Expect("the round is on screen", [this] { return InRound(); });

    // "CAT": two letters typed, the last walked to with the arrows and pressed with Space.
    Type("ca");
    ArrowTo([this] { return Keyboard().FindKey("T")->gameObject().Path(); });
    Type(" ");
    WaitForEvent("victory");
    Wait(5.0);
    Expect("the chest screen is up", [this] { return ScreenUp("Main/GameView/ChestScreen"); });
    TabTo(std::string(kChestCard) + "OpenChestButton");
    Press(Key::Enter);
    Expect("the free chest opened", [this] { return Game().ChestsOpened() == 1; });
    Wait(0.5);
    TabTo(std::string(kChestCard) + "NextButton");
    Press(Key::Enter);
    WaitForEvent("victorycleared");
    Wait(1.5);
    Expect("the next round", [this] { return InRound() && Round().Puzzle().Puzzle == "DOG"; });

    int coins = 0;
    TabTo("Main/GameView/ShopButton");
    Press(Key::Enter);
    Wait(0.5);
    Expect("the shop is up", [&] {
        coins = Game().Coins();
        return ScreenUp("Main/Overlay/ShopScreen");
    });
    TabTo(std::string(kShopCard) + "FreeGift");
    Press(Key::Enter);
    Expect("the gift paid", [&] { return Game().Coins() == coins + 200; });
    Wait(0.5);
    Expect("the coins popup",
           [this] { return platform::Popup::Find(Engine(), "FreeCoins")->IsShown(); });
    TabTo("Main/Overlay/FreeCoins/Card/OkButton");
    Press(Key::Enter);
    Wait(0.5);
    Expect("the popup closed", [this] {
        return !platform::Popup::Find(Engine(), "FreeCoins")->IsShown() &&
               ScreenUp("Main/Overlay/ShopScreen");
    });
    Escape();
    Wait(0.7);
    Expect("back in the round", [this] { return InRound(); });
    Escape();
    Wait(1.0);
    Expect("on the main view", [this] { return OnMainView(); });

    int theme = 0;
    TabTo("Main/Menu/MainView/OptionsButton");
    Press(Key::Enter);
    Wait(0.7);
    Expect("the settings are up", [&] {
        theme = Game().UITheme();
        return ScreenUp("Main/Menu/OptionsScreen");
    });
    TabTo(std::string(kOptionsCard) + "Theme");
    Type(" ");
    Wait(0.5);
    Expect("Space changed the theme", [&] { return Game().UITheme() != theme; });
    // The name field takes the typing, its spaces included, and Enter ends the edit.
    const std::string field = std::string(kOptionsCard) + "Name/Field/Input";
    TabTo(field);
    Expect("the field has the keyboard", [&] {
        return platform::TextInput::Focused(Engine()) ==
               Engine().Find(field)->GetComponent<platform::TextInput>();
    });
    Press(Key::A, platform::kModCtrl);
    Type("Ann Lee");
    Press(Key::Enter);
    Expect("the name was typed", [&] {
        auto* input = Engine().Find(field)->GetComponent<platform::TextInput>();
        return input->Text() == "Ann Lee" && !input->IsFocused();
    });
    Escape();
    Wait(0.7);
    Expect("back on the main view", [this] { return OnMainView(); });
    Play();
    EXPECT_TRUE(_steps.empty()) << "stopped at: " << _steps.front().first;
}

// The arrows and a list: a list the player touched scrolls with them, as before there was a
// ring; once Tab has brought the ring up, the arrows walk the ring over the rows instead.
TEST_F(KeyboardSessionTest, ATouchedListScrollsWithTheArrowsUntilTheRingIsUp) {
    // Enough categories for a list longer than its view.
    std::string puzzles;
    for (char c = 'A'; c <= 'P'; ++c) {
        puzzles += (puzzles.empty() ? "" : ",") +
                   testing_support::PuzzleJson(std::string("WORD") + c, "A clue",
                                               std::string("Category ") + c);
    }
    WriteAsset("Puzzles/en/puzzles.json", "[" + puzzles + "]");
    Launch();
    const std::string list = "Main/Menu/CategoryScreen/List";
    auto offset = [this, list] {
        return Engine().Find(list)->GetComponent<platform::RecyclingListView>()->ScrollOffset();
    };
    TabTo("Main/Menu/MainView/LayoutA/CategoriesButton");
    Press(Key::Enter);
    Wait(1.0);
    // A short drag down the list: it takes the keyboard and clicks no row.
    Then("drag the list", [this, list](const InputHandlers& h) {
        const platform::Vec2 at = Engine().Find(list)->transform().Position();
        h.pointerDown(at);
        h.pointerMove({at.x, at.y - 40});
        h.pointerUp({at.x, at.y - 40});
        return true;
    });
    Wait(1.0);
    double scrolled = 0;
    Expect("the touch put the ring away", [&] {
        scrolled = offset();
        return !Ring().Shown();
    });
    Press(Key::Down);
    Expect("Down scrolled the touched list", [&] { return offset() > scrolled; });
    Then("tab", [&](const InputHandlers& h) {
        scrolled = offset();
        h.key(Key::Tab, platform::kModNone);
        return true;
    });
    const platform::Component* row = nullptr;
    Expect("Tab brought the ring up on a row of the list", [&] {
        row = Ring().Focused();
        return Ring().Shown() && FocusedPath().rfind(list + "/", 0) == 0;
    });
    Press(Key::Down);
    Expect("Down moved the ring to another row, not the list", [&] {
        return Ring().Focused() != row && FocusedPath().rfind(list + "/", 0) == 0 &&
               offset() == scrolled;
    });
    Play();
    EXPECT_TRUE(_steps.empty()) << "stopped at: " << _steps.front().first;
}

}  // namespace
