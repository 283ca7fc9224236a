#include "platform/ui/RecyclingListView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapRouter.h"

using namespace platform;

namespace {

constexpr float kWidth = 400, kHeight = 600, kRow = 100;

// A 400 x 600 list at the origin with rows of 100 (six in view), each row a label and a button
// over the whole row; it notes every fill and every click.
struct List {
    Engine engine;
    TapRouter taps{engine};
    SceneObject* object = nullptr;
    RecyclingListView* view = nullptr;
    int count;
    std::vector<int> fills;
    std::vector<int> clicks;

    explicit List(int rows) : count(rows) {
        auto& root = engine.CreateScene("Main").Root();
        object = &root.CreateChild("List");
        object->SetActive(false);
        object->transform().size = {kWidth, kHeight};
        view = &object->AddComponent<RecyclingListView>();
        view->rowHeight = kRow;
        view->rowCount = [this] { return count; };
        view->rowPrefab = [](SceneObject& row) {
            row.AddComponent<Label>();
            auto& b = row.CreateChild("Button");
            b.transform().size = {kWidth, kRow};
            b.AddComponent<Button>();
        };
        view->fillRow = [this](SceneObject& row, int index) {
            fills.push_back(index);
            row.GetComponent<Label>()->SetText(std::to_string(index));
            auto* button = row.Find("Button")->GetComponent<Button>();
            button->onClick.Add(this, [this, index] { clicks.push_back(index); });
        };
        object->SetActive(true);
    }

    std::set<SceneObject*> ActiveRows() const {
        std::set<SceneObject*> rows;
        for (const auto& row : object->Find("Rows")->Children())
            if (row->ActiveSelf()) rows.insert(row.get());
        return rows;
    }
    // The y of a point on row `index` as the list stands (world units, y up).
    float RowY(int index) const {
        return kHeight / 2 -
               (static_cast<float>(index) * kRow - static_cast<float>(view->ScrollOffset())) -
               kRow / 2;
    }
};

TEST(RecyclingListViewTest, OnlyTheRowsInViewExistAndAreReused) {
    List list(100000);
    EXPECT_EQ(list.view->RowObjectCount(), 6u);  // exactly six fit at the top
    EXPECT_EQ(list.fills, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    list.view->SetScrollOffset(50);  // half rows at both ends: seven
    EXPECT_EQ(list.view->RowObjectCount(), 7u);
    const std::set<SceneObject*> made = list.ActiveRows();
    list.fills.clear();
    list.view->ScrollTo(5000);
    EXPECT_EQ(list.view->RowObjectCount(), 7u);
    EXPECT_EQ(list.fills, (std::vector<int>{5000, 5001, 5002, 5003, 5004, 5005}));
    for (SceneObject* row : list.ActiveRows())
        EXPECT_TRUE(made.count(row));  // the same objects, filled again
    for (int i = 5000; i < 5006; ++i) {
        ASSERT_NE(list.view->RowFor(i), nullptr) << i;
        EXPECT_EQ(list.view->RowFor(i)->GetComponent<Label>()->Text(), std::to_string(i));
        EXPECT_FLOAT_EQ(list.view->RowFor(i)->transform().Position().y, list.RowY(i));
    }
    EXPECT_EQ(list.view->RowFor(4999), nullptr);
    EXPECT_EQ(list.view->RowFor(5006), nullptr);
    // A row still in view after a small scroll is not filled again.
    list.fills.clear();
    list.view->SetScrollOffset(5000 * kRow + 30);
    EXPECT_EQ(list.fills, (std::vector<int>{5006}));
}

TEST(RecyclingListViewTest, TheEndOfTheListStopsTheScroll) {
    List list(100000);
    list.view->ScrollTo(99999);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), 100000.0 * kRow - kHeight);
    EXPECT_EQ(list.view->FirstVisibleIndex(), 99994);
    EXPECT_NE(list.view->RowFor(99999), nullptr);
    list.view->SetScrollOffset(-50);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), 0);
    List few(3);  // fits: never scrolls, no bar
    few.view->Wheel(-5);
    EXPECT_DOUBLE_EQ(few.view->ScrollOffset(), 0);
    Vec2 c, s;
    EXPECT_FALSE(few.view->ThumbRect(c, s));
    EXPECT_EQ(few.view->RowObjectCount(), 3u);
}

TEST(RecyclingListViewTest, RefreshFillsAgainWithTheNewCount) {
    List list(1000);
    list.view->ScrollTo(500);
    list.count = 4;
    list.fills.clear();
    list.view->Refresh();
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), 0);
    EXPECT_EQ(list.fills, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.ActiveRows().size(), 4u);
    list.count = 0;
    list.view->Refresh();
    EXPECT_TRUE(list.ActiveRows().empty());
    EXPECT_EQ(list.view->FirstVisibleIndex(), -1);
}

struct KeyCase {
    double from;
    Key key;
    double to;
};

TEST(RecyclingListViewTest, KeysScrollTheFocusedList) {
    const double end = 1000 * kRow - kHeight;
    const KeyCase cases[] = {
        {0, Key::Down, 100}, {150, Key::Down, 200},   {150, Key::Up, 100},      {100, Key::Up, 0},
        {0, Key::Up, 0},     {0, Key::PageDown, 600}, {1000, Key::PageUp, 400}, {0, Key::End, end},
        {end, Key::Home, 0}, {end, Key::Down, end},
    };
    List list(1000);
    EXPECT_FALSE(KeyRouter::KeyPress(list.engine, Key::Down, kModNone));  // not focused
    list.taps.PointerDown({0, 0});
    list.taps.PointerUp({0, 0});
    for (const KeyCase& c : cases) {
        list.view->SetScrollOffset(c.from);
        EXPECT_TRUE(KeyRouter::KeyPress(list.engine, c.key, kModNone));
        EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), c.to)
            << "from " << c.from << " key " << static_cast<int>(c.key);
    }
}

// Enter goes to the list's owner when it listens, and stays with others when it does not.
TEST(RecyclingListViewTest, EnterOnTheFocusedListIsItsOwnersOnlyWhenTheOwnerListens) {
    List list(10);
    list.view->Focus();
    EXPECT_FALSE(KeyRouter::KeyPress(list.engine, Key::Enter, kModNone));
    int submitted = 0;
    list.view->onSubmit = [&submitted] { ++submitted; };
    EXPECT_TRUE(KeyRouter::KeyPress(list.engine, Key::Enter, kModNone));
    EXPECT_EQ(submitted, 1);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), 0);
}

TEST(RecyclingListViewTest, TheWheelScrollsTheListUnderThePointer) {
    List list(1000);
    list.taps.Wheel({0, 0}, -2);  // towards the player: down the list
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), 2 * list.view->wheelStep);
    list.taps.Wheel({0, 0}, 1);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), list.view->wheelStep);
    list.taps.Wheel({0, kHeight}, -3);  // outside the list
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), list.view->wheelStep);
}

TEST(RecyclingListViewTest, ADragScrollsCoastsToRestAndClicksNothing) {
    List list(100000);
    const float dt = 1.0f / 60;
    Vec2 at{0, list.RowY(3)};
    list.taps.PointerDown(at);
    for (int i = 0; i < 10; ++i) {
        at.y += 20;  // up: later rows come in
        list.taps.PointerMove(at);
        list.engine.Tick(dt);
    }
    EXPECT_TRUE(list.taps.Dragging());
    EXPECT_EQ(list.taps.Pressed(), nullptr);  // the drag took the press from the button
    EXPECT_EQ(list.taps.PointerUp(at), nullptr);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), 200);
    EXPECT_TRUE(list.clicks.empty());  // the press was on row 3's button
    EXPECT_GT(list.view->Velocity(), 100);
    list.engine.RunFor(10, dt);
    EXPECT_EQ(list.view->Velocity(), 0);
    const double rest = list.view->ScrollOffset();
    EXPECT_GT(rest, 300);  // it coasted on
    list.engine.RunFor(1, dt);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), rest);
    EXPECT_LE(list.view->RowObjectCount(), 7u);
}

TEST(RecyclingListViewTest, APressHeldStillBeforeLettingGoDoesNotCoast) {
    List list(1000);
    Vec2 at{0, 0};
    list.taps.PointerDown(at);
    for (int i = 0; i < 5; ++i) {
        at.y += 30;
        list.taps.PointerMove(at);
        list.engine.Tick(1.0f / 60);
    }
    list.engine.Run(60, 1.0f / 60);  // held still for a second
    list.taps.PointerUp(at);
    list.engine.Run(60, 1.0f / 60);
    EXPECT_NEAR(list.view->ScrollOffset(), 150, 1);
}

TEST(RecyclingListViewTest, ATapReachesTheRowsButtonOnlyInsideTheList) {
    List list(1000);
    list.view->SetScrollOffset(50);
    // A small wobble is still a tap.
    list.taps.PointerDown({0, list.RowY(2)});
    list.taps.PointerMove({4, list.RowY(2) + 5});
    list.taps.PointerUp({4, list.RowY(2) + 5});
    EXPECT_EQ(list.clicks, (std::vector<int>{2}));
    // Row 6 hangs half below the list: its lower half is cut off for the hand too.
    const float below = -kHeight / 2 - 20;
    ASSERT_LT(below, list.RowY(6) + kRow / 2);
    ASSERT_GT(below, list.RowY(6) - kRow / 2);
    list.taps.PointerDown({0, below});
    list.taps.PointerUp({0, below});
    EXPECT_EQ(list.clicks, (std::vector<int>{2}));
}

TEST(RecyclingListViewTest, DraggingTheThumbScrollsTheWholeList) {
    List list(100000);
    Vec2 centre, size;
    ASSERT_TRUE(list.view->ThumbRect(centre, size));
    const Vec2 grab{centre.x, centre.y};
    list.taps.PointerDown(grab);
    list.taps.PointerMove({grab.x, grab.y - kHeight});  // to the bottom and past it
    list.taps.PointerUp({grab.x, grab.y - kHeight});
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(), list.view->MaxScroll());
    list.engine.Run(10);
    EXPECT_DOUBLE_EQ(list.view->ScrollOffset(),
                     list.view->MaxScroll());  // the thumb does not coast
    EXPECT_NE(list.view->RowFor(99999), nullptr);
}

TEST(RecyclingListViewTest, AHiddenListLetsGoOfTheKeyboard) {
    List list(1000);
    list.view->Focus();
    EXPECT_EQ(RecyclingListView::Focused(list.engine), list.view);
    list.object->SetActive(false);
    EXPECT_EQ(RecyclingListView::Focused(list.engine), nullptr);
}

}  // namespace
