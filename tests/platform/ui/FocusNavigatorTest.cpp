#include "platform/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextInput.h"

using namespace platform;

namespace {

FocusBox Box(float x, float y, float w = 40, float h = 40) {
    return {{x, y}, {w, h}};
}

struct OrderCase {
    std::string name;
    std::vector<FocusBox> boxes;
    std::vector<int> expected;
};

class ReadingOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrderTest, TopToBottomThenLeftToRight) {
    EXPECT_EQ(FocusNavigator::ReadingOrder(GetParam().boxes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadingOrderTest,
    ::testing::Values(
        OrderCase{"Empty", {}, {}},
        OrderCase{"OneColumn", {Box(0, -100), Box(0, 100), Box(0, 0)}, {1, 2, 0}},
        OrderCase{"OneRowGivenRightToLeft", {Box(100, 0), Box(0, 0), Box(-100, 0)}, {2, 1, 0}},
        // A few units up or down is still the same line: the left one comes first.
        OrderCase{"RaggedRow", {Box(100, 6), Box(-100, -6), Box(0, 0)}, {1, 2, 0}},
        // A tall button beside two small ones: the small lower one starts a line of its own.
        OrderCase{"TallBeside", {Box(-100, 0, 40, 120), Box(100, 40), Box(100, -40)}, {0, 1, 2}},
        OrderCase{"Grid", {Box(50, -50), Box(-50, -50), Box(50, 50), Box(-50, 50)}, {3, 2, 1, 0}}),
    [](const auto& info) { return info.param.name; });

struct StepCase {
    int count;
    int current;
    bool backwards;
    int expected;
};

TEST(FocusStepTest, WalksOnAndWrapsAtEitherEnd) {
    const StepCase cases[] = {
        {0, -1, false, -1}, {0, -1, true, -1},  // nothing to focus
        {3, -1, false, 0},  {3, -1, true, 2},   // nothing focused yet
        {3, 0, false, 1},   {3, 2, false, 0},   // wraps past the end
        {3, 0, true, 2},    {3, 1, true, 0},    // wraps past the start
        {1, 0, false, 0},   {3, 7, false, 0},   // one alone; a stale position
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(FocusNavigator::Step(c.count, c.current, c.backwards), c.expected)
            << c.count << " " << c.current << " " << c.backwards;
    }
}

// Two rows of keys (the second shifted by half a key, as the on-screen keyboard is), a wide
// button under them and a small one up at the right.
const std::vector<FocusBox> kKeys = {
    Box(-88, 0),           Box(-44, 0),   Box(0, 0),    Box(44, 0),   Box(88, 0),  // 0..4
    Box(-66, -50),         Box(-22, -50), Box(22, -50), Box(66, -50),              // 5..8
    Box(0, -150, 300, 60),                                                         // 9
    Box(200, 200),                                                                 // 10
};

struct NearestCase {
    int from;
    FocusDirection direction;
    int expected;
};

TEST(FocusNearestTest, GoesToTheNearestElementThatWay) {
    using D = FocusDirection;
    const NearestCase cases[] = {
        {2, D::Right, 3},  {2, D::Left, 1},  // along the row, not to the nearer key below
        {4, D::Right, -1},  // past the row's end: the far corner is more aside than ahead
        {0, D::Left, -1},   // nothing that way: the focus stays
        {2, D::Down, 6},    // both keys below are in line and as near: the first wins
        {3, D::Down, 7},   {7, D::Up, 2},   {5, D::Up, 0},
        {6, D::Down, 9},  // the wide button under the keys
        {9, D::Up, 6},    // back up: the nearest key over the button's middle
        {9, D::Down, -1},  {4, D::Up, 10},  {10, D::Down, 4},
    };
    for (const NearestCase& c : cases) {
        EXPECT_EQ(FocusNavigator::Nearest(kKeys, kKeys[static_cast<size_t>(c.from)], c.direction),
                  c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
    }
}

// A small scene: a camera on a 540x960 view, a row of three buttons and a text input, and a
// popup card that can come over the middle button.
class FocusTargetsTest : public ::testing::Test {
protected:
    FocusTargetsTest() {
        auto& root = engine.CreateScene("Main").Root();
        root.CreateChild("Camera").AddComponent<Camera>();
        for (int i = 0; i < 3; ++i) {
            auto& o = root.CreateChild("B" + std::to_string(i));
            o.transform().localPosition = {-150.0f + 150.0f * static_cast<float>(i), 100};
            o.transform().size = {100, 60};
            buttons.push_back(&o.AddComponent<Button>());
        }
        auto& field = root.CreateChild("Field");
        field.transform().localPosition = {0, -100};
        field.transform().size = {300, 60};
        input = &field.AddComponent<TextInput>();
        popup = &root.CreateChild("Popup");
        popup->transform().localPosition = {0, 100};
        popup->transform().size = {120, 120};
        popup->AddComponent<OpacityGroup>();
        popup->SetActive(false);
        engine.Run(1);
    }
    std::vector<Component*> Targets() {
        std::vector<Component*> out;
        for (const FocusTarget& t : FocusNavigator::Targets(engine))
            out.push_back(t.element);
        return out;
    }
    Engine engine;
    std::vector<Button*> buttons;
    TextInput* input = nullptr;
    SceneObject* popup = nullptr;
};

TEST_F(FocusTargetsTest, OnlyWhatATapAtItsCentreWouldReachInReadingOrder) {
    const std::vector<Component*> all{buttons[0], buttons[1], buttons[2], input};
    EXPECT_EQ(Targets(), all);
    struct Case {
        std::string name;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    Button& middle = *buttons[1];
    SceneObject& o = middle.gameObject();
    const std::vector<Case> cases = {
        {"CoveredByAPopup", [&] { popup->SetActive(true); }, [&] { popup->SetActive(false); }},
        {"Inactive", [&] { o.SetActive(false); }, [&] { o.SetActive(true); }},
        {"NotInteractable", [&] { middle.interactable = false; },
         [&] { middle.interactable = true; }},
        {"Disabled", [&] { middle.SetEnabled(false); }, [&] { middle.SetEnabled(true); }},
        {"NoSize",
         [&] {
             o.transform().size = {0, 0};
         },
         [&] {
             o.transform().size = {100, 60};
         }},
        {"OutOfView",
         [&] {
             o.transform().localPosition = {0, 700};
         },
         [&] {
             o.transform().localPosition = {0, 100};
         }},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(Targets(), (std::vector<Component*>{buttons[0], buttons[2], input})) << c.name;
        FocusBox box;
        EXPECT_FALSE(FocusNavigator::Reachable(engine, &middle, box)) << c.name;
        c.undo();
        EXPECT_EQ(Targets(), all) << c.name << " undone";
    }
}

TEST_F(FocusTargetsTest, AnElementThatIsGoneIsNotReachedAndNotTouched) {
    FocusBox box;
    ASSERT_TRUE(FocusNavigator::Reachable(engine, buttons[2], box));
    EXPECT_FLOAT_EQ(box.centre.x, 150);
    EXPECT_FLOAT_EQ(box.size.y, 60);
    const Component* gone = buttons[2];
    buttons[2]->gameObject().Destroy();
    engine.Run(1);
    EXPECT_FALSE(FocusNavigator::Reachable(engine, gone, box));
    EXPECT_FALSE(FocusNavigator::Reachable(engine, nullptr, box));
}

}  // namespace
