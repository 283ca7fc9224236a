#include "platform/ui/FocusRing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"

using namespace platform;

namespace {

constexpr float kRow = 100;

// A 540x960 view with, from the top: a button, a list of ten rows with three in view (each row a
// button with its index on a label), and a text input; the ring is made first, so everything
// else is drawn after it until it moves itself up.
class FocusRingTest : public ::testing::Test {
protected:
    FocusRingTest() {
        root = &engine.CreateScene("Main").Root();
        ring = &root->CreateChild("Ring").AddComponent<FocusRing>();
        root->CreateChild("Camera").AddComponent<Camera>();
        top = &Place("Top", {0, 400}, {200, 80}).AddComponent<Button>();
        auto& listObject = Place("List", {0, 50}, {400, 3 * kRow});
        listObject.SetActive(false);
        list = &listObject.AddComponent<RecyclingListView>();
        list->rowHeight = kRow;
        list->rowCount = [] { return 10; };
        list->rowPrefab = [](SceneObject& row) {
            row.AddComponent<Label>();
            row.AddComponent<Button>();
        };
        list->fillRow = [](SceneObject& row, int index) {
            row.GetComponent<Label>()->SetText(std::to_string(index));
        };
        listObject.SetActive(true);
        input = &Place("Input", {0, -300}, {300, 60}).AddComponent<TextInput>();
        engine.Run(1);
    }
    SceneObject& Place(const std::string& name, Vec2 at, Vec2 size) {
        auto& o = root->CreateChild(name);
        o.transform().localPosition = at;
        o.transform().size = size;
        return o;
    }
    // The index a focused list row shows, or -1 when the ring is on something else.
    int FocusedRow() {
        Component* focused = ring->Focused();
        if (!focused || focused->gameObject().Parent() == root) return -1;
        return std::stoi(focused->gameObject().GetComponent<Label>()->Text());
    }
    // Whether the ring's dark line is drawn around `element`, over everything else.
    bool DrawnAround(const Component& element) {
        SceneObject* dark = engine.Find("Main/Ring/Dark");
        const Transform& t = element.gameObject().transform();
        return dark && dark->ActiveInHierarchy() && dark->transform().Position() == t.Position() &&
               dark->transform().size.x == t.size.x + 2 * FocusRing::kPadding &&
               ring->gameObject().SiblingIndex() + 1 == static_cast<int>(root->ChildCount());
    }

    Engine engine;
    SceneObject* root = nullptr;
    FocusRing* ring = nullptr;
    Button* top = nullptr;
    RecyclingListView* list = nullptr;
    TextInput* input = nullptr;
};

TEST_F(FocusRingTest, TabWalksEveryElementInReadingOrderAndWrapsAround) {
    EXPECT_FALSE(ring->Shown());
    EXPECT_FALSE(ring->Press());  // nothing under a ring that is not up
    ASSERT_TRUE(ring->Step(false));
    engine.Run(1);
    EXPECT_EQ(ring->Focused(), top);
    EXPECT_TRUE(DrawnAround(*top));
    for (int row : {0, 1, 2}) {
        ring->Step(false);
        EXPECT_EQ(FocusedRow(), row);
    }
    ring->Step(false);
    EXPECT_EQ(ring->Focused(), input);
    ring->Step(false);
    EXPECT_EQ(ring->Focused(), top);  // round again
    ring->Step(true);
    EXPECT_EQ(ring->Focused(), input);  // and back
}

TEST_F(FocusRingTest, DownAtTheLastRowInViewScrollsTheListARowAndGoesOn) {
    ring->Move(FocusDirection::Down);  // nothing focused: the first element
    EXPECT_EQ(ring->Focused(), top);
    for (int row = 0; row < 10; ++row) {
        ring->Move(FocusDirection::Down);
        engine.Run(1);
        ASSERT_EQ(FocusedRow(), row);
        EXPECT_TRUE(DrawnAround(*ring->Focused())) << row;
    }
    EXPECT_DOUBLE_EQ(list->ScrollOffset(), list->MaxScroll());
    EXPECT_EQ(RecyclingListView::Focused(engine), list);  // its paging keys go to it
    ring->Move(FocusDirection::Down);                     // past the list's end
    EXPECT_EQ(ring->Focused(), input);
    EXPECT_EQ(RecyclingListView::Focused(engine), nullptr);
    ring->Move(FocusDirection::Up);
    EXPECT_EQ(FocusedRow(), 9);
    ring->Move(FocusDirection::Up);
    ring->Move(FocusDirection::Up);
    ring->Move(FocusDirection::Up);  // at the top row in view: the list scrolls back a row
    EXPECT_EQ(FocusedRow(), 6);
}

TEST_F(FocusRingTest, ATextInputUnderTheRingTakesTheTypingUntilTheRingMovesOn) {
    ring->Step(true);  // backwards from nothing: the last element
    ASSERT_EQ(ring->Focused(), input);
    EXPECT_EQ(TextInput::Focused(engine), input);
    EXPECT_FALSE(ring->Press());  // Enter is the input's own while it is being edited
    ring->Step(false);
    EXPECT_EQ(TextInput::Focused(engine), nullptr);
    ring->Step(true);
    input->Unfocus();
    EXPECT_TRUE(ring->Press());  // Enter or Space on an input not being edited starts an edit
    EXPECT_EQ(TextInput::Focused(engine), input);
    // A click into the input puts the ring away; Shift+Tab then goes on from the input.
    ring->Hide();
    input->Focus();
    ring->Step(true);
    EXPECT_EQ(FocusedRow(), 2);
}

TEST_F(FocusRingTest, EnterPressesTheButtonAndATapPutsTheRingAwayAndForgetsIt) {
    int clicks = 0;
    top->onClick.Add(&clicks, [&clicks] { ++clicks; });
    ring->Step(false);
    ring->Step(false);
    ring->Step(true);
    EXPECT_TRUE(ring->Press());
    EXPECT_EQ(clicks, 1);
    ring->Hide();
    engine.Run(1);
    EXPECT_FALSE(ring->Shown());
    EXPECT_EQ(ring->Focused(), nullptr);
    EXPECT_FALSE(engine.Find("Main/Ring/Dark")->ActiveSelf());
    EXPECT_FALSE(ring->Press());
    EXPECT_EQ(clicks, 1);
    ring->Step(false);
    EXPECT_EQ(ring->Focused(), top);  // from the start again
}

TEST_F(FocusRingTest, APopupTakesTheRingToItsButtonAndOnClosingBackToTheOneBeforeOrTheNearest) {
    ring->Step(false);
    ASSERT_EQ(ring->Focused(), top);
    // A card built after the ring, over the top button, with its own button.
    auto& card = Place("Card", {0, 300}, {400, 300});
    card.AddComponent<OpacityGroup>();
    auto& ok = card.CreateChild("Ok");
    ok.transform().localPosition = {0, -100};
    ok.transform().size = {120, 60};
    auto& okButton = ok.AddComponent<Button>();
    engine.Run(1);
    EXPECT_EQ(ring->Focused(), &okButton);
    EXPECT_TRUE(DrawnAround(okButton));  // drawn over the card that came after it
    // The card goes: the ring goes back to the button it was on before the card came.
    card.SetActive(false);
    engine.Run(1);
    EXPECT_EQ(ring->Focused(), top);
    // The card again, and the button under it cannot be pressed when the card goes: the ring
    // goes to what is nearest the card's button (the list's first row).
    card.SetActive(true);
    engine.Run(1);
    EXPECT_EQ(ring->Focused(), &okButton);
    top->interactable = false;
    card.SetActive(false);
    engine.Run(1);
    EXPECT_EQ(FocusedRow(), 0);
    // Nothing left to reach: the ring hides until something is.
    top->interactable = false;
    list->gameObject().SetActive(false);
    input->interactable = false;
    engine.Run(1);
    EXPECT_EQ(ring->Focused(), nullptr);
    EXPECT_FALSE(engine.Find("Main/Ring/Dark")->ActiveSelf());
    // It looks again a few frames later, not every frame.
    input->interactable = true;
    engine.Run(1);
    EXPECT_EQ(ring->Focused(), nullptr);
    engine.Run(FocusRing::kSearchWait);
    EXPECT_EQ(ring->Focused(), input);
    EXPECT_EQ(TextInput::Focused(engine), nullptr);  // the ring came by itself: no edit starts
}

TEST_F(FocusRingTest, WhileTheCameraGlidesTheRingWaitsAndThenTakesTheNearestOnTheScreen) {
    ring->Step(false);
    engine.Run(1);
    auto& camera = *engine.Find("Main/Camera");
    // A second view below the first, with two buttons; the first view's button goes.
    Button& high = Place("High", {0, -1000 + 400}, {100, 60}).AddComponent<Button>();
    Button& low = Place("Low", {0, -1000 - 300}, {100, 60}).AddComponent<Button>();
    top->gameObject().SetActive(false);
    list->gameObject().SetActive(false);
    input->gameObject().SetActive(false);
    for (int frame = 1; frame <= 10; ++frame) {
        camera.transform().localPosition = {0, -100.0f * static_cast<float>(frame)};
        engine.Run(1);
        EXPECT_EQ(ring->Focused(), nullptr) << frame;
    }
    engine.Run(1);  // at rest
    // The top button stood 400 above the middle of the view: so does High in the new one.
    EXPECT_EQ(ring->Focused(), &high);
    (void)low;
}

}  // namespace
