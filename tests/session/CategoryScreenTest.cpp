// The category list in the whole game, as a player uses it: opened from the main view with every
// category and its progress, only the rows in view made, a category opened into its puzzles by
// clue, a puzzle tapped into its round, the win bringing the list back on that row now done, the
// back key walking categories to the main view, and the extra-content button's lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/screens/UIController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TapRouter.h"
#include "scene/CategoryScreen.h"
#include "scene/PlayerKeys.h"
#include "support/GameFixture.h"

namespace {

using testing_support::PuzzleJson;

// A pack of three categories written out of order, one long enough to scroll, and a record
// without a category that must never show.
std::string ThreeCategories() {
    std::string pack = "[" + PuzzleJson("TIGER", "Striped cat", "Animals") + "," +
                       PuzzleJson("BREAD", "Baked daily", "Food") + "," +
                       PuzzleJson("NOWHERE", "Lost record", "") + "," +
                       PuzzleJson("HORSE", "Gallops", "Animals") + "," +
                       PuzzleJson("ICE CREAM", "Cold dessert", "Food") + "," +
                       PuzzleJson("EAGLE", "Bird of prey", "Animals");
    // "Words": clues "Clue 00" .. "Clue 29", each answer a different letter.
    for (int i = 29; i >= 0; --i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        pack += "," + PuzzleJson(std::string(1, static_cast<char>('A' + i % 26)) + "B", "Clue " + n,
                                 "Words");
    }
    return pack + "]";
}

class CategoryScreenTest : public testing_support::GameFixture {
protected:
    // A pack of the player's own, where the game looks for them in the data folder.
    void WriteOwn(const std::string& name, const std::string& text) {
        const auto path = _data.Path() / "packs" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    bool OwnTagShown(int index) { return List().RowFor(index)->Find("OwnTag")->ActiveSelf(); }
    void LaunchWith(const std::string& pack) {
        WriteAsset("Puzzles/en/puzzles.json", pack);
        Launch();
    }
    scene::CategoryScreen& Screen() { return *Engine().FindObjectOfType<scene::CategoryScreen>(); }
    platform::RecyclingListView& List() { return Screen().List(); }
    ZYR::UIController& Ui() { return *ZYR::UIController::Instance(); }
    bool ListShown() { return Ui().CurrentScreenId() == scene::CategoryScreen::kScreenId; }

    void Click(const char* path) {
        auto* object = Engine().Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<platform::Button>()->Click()) << path;
    }
    // The main view's "Categories" button, as a player taps it.
    void OpenList() {
        Click("Main/Menu/MainView/LayoutA/CategoriesButton");
        Run(0.5);
    }
    // A tap where row `index` is on screen, through the same hit test and router as the window.
    void TapRow(int index) {
        platform::SceneObject* row = List().RowFor(index);
        ASSERT_NE(row, nullptr) << "row " << index << " is not in view";
        const platform::Vec2 at = row->transform().LocalToWorld({-100, 0});
        platform::TapRouter taps(Engine());
        taps.PointerDown(at);
        ASSERT_NE(taps.PointerUp(at), nullptr) << "the tap on row " << index << " hit no button";
        Run(0.1);
    }
    void Back() {
        Engine().FindObjectOfType<scene::PlayerKeys>()->Back();
        Run(0.4);  // past the back key's latch
    }
    std::string RowText(int index, const char* part) {
        platform::SceneObject* row = List().RowFor(index);
        if (!row) return "<no row>";
        return row->Find(part)->GetComponent<platform::Label>()->Text();
    }
    bool DoneShown(int index) { return List().RowFor(index)->Find("Done")->ActiveSelf(); }
    std::string Title() {
        return Engine()
            .Find("Main/Menu/CategoryScreen/Title")
            ->GetComponent<platform::Label>()
            ->Text();
    }
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 900 && !done(); ++frame)
            Run(kFrame);
    }
    // Solves the round from the keys and leaves the chest screen by its NEXT button.
    void WinThroughTheChestScreen() {
        const int chestScreens = EventCount("victory");
        TapAnswer();
        RunUntil([&] { return EventCount("victory") > chestScreens; });
        ASSERT_GT(EventCount("victory"), chestScreens) << "no chest screen";
        Run(6.5);
        Click("Main/GameView/ChestScreen/Sheet/Card/NextButton");
        Run(5.0);
    }
};

TEST_F(CategoryScreenTest, TheListOpensWithEveryCategorySortedWithItsProgress) {
    LaunchWith(ThreeCategories());
    const auto* categories = Engine().Find("Main/Menu/MainView/LayoutA/CategoriesButton");
    ASSERT_EQ(platform::HitTestUi(Engine(), {120, -316}).button,
              categories->GetComponent<platform::Button>());
    OpenList();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(EventCount("open_category_main"), 1);
    EXPECT_EQ(Title(), "Categories");
    ASSERT_EQ(List().RowCount(), 3);
    const std::vector<std::vector<std::string>> rows = {
        {"Nº1", "Animals", "(0/3)"}, {"Nº2", "Food", "(0/2)"}, {"Nº3", "Words", "(0/30)"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RowText(i, "Position"), rows[i][0]);
        EXPECT_EQ(RowText(i, "Title"), rows[i][1]);
        EXPECT_EQ(RowText(i, "CategoryPart/Progress"), rows[i][2]);
        EXPECT_FALSE(DoneShown(i));
    }
    // The list lies over the main view and takes its touches.
    EXPECT_NE(platform::HitTestUi(Engine(), {120, -316}).button,
              categories->GetComponent<platform::Button>());
}

TEST_F(CategoryScreenTest, OnlyTheRowsInViewAreMadeWhateverTheListsLength) {
    std::string pack = "[";
    for (int i = 0; i < 400; ++i) {
        if (i) pack += ",";
        pack += PuzzleJson("CAT", "Clue", "Category " + std::to_string(1000 + i));
    }
    LaunchWith(pack + "]");
    OpenList();
    ASSERT_EQ(List().RowCount(), 400);
    const float view = List().transform().size.y;
    const size_t most = static_cast<size_t>(view / scene::CategoryScreen::kRowHeight) + 2;
    EXPECT_LE(List().RowObjectCount(), most);
    // Scrolled by the wheel, the keys and a drag to the end, the same few rows show the last ones.
    List().Wheel(-30);
    ASSERT_TRUE(List().KeyPress(platform::Key::End, 0));
    EXPECT_EQ(RowText(399, "Title"), "Category 1399");
    EXPECT_EQ(RowText(399, "Position"), "Nº400");
    const platform::Vec2 middle = List().transform().LocalToWorld({0, 0});
    List().BeginDrag(middle);
    List().DragTo(middle + platform::Vec2{0, -3000});
    List().EndDrag();
    Run(1.0);
    EXPECT_LE(List().RowObjectCount(), most);
    EXPECT_LT(List().FirstVisibleIndex(), 399);
}

TEST_F(CategoryScreenTest, ACategoryOpensIntoItsPuzzlesByClueAndBackWalksToTheMainView) {
    LaunchWith(ThreeCategories());
    OpenList();
    TapRow(0);
    EXPECT_EQ(Title(), "Animals");
    ASSERT_EQ(List().RowCount(), 3);
    const std::vector<std::string> clues = {"Bird of prey", "Gallops", "Striped cat"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RowText(i, "Title"), clues[i]);
        EXPECT_FALSE(List().RowFor(i)->Find("CategoryPart")->ActiveSelf());
        EXPECT_FALSE(DoneShown(i));
    }
    // Back: the categories again, then the main view, then the question whether to quit.
    Back();
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(Title(), "Categories");
    EXPECT_EQ(RowText(0, "Title"), "Animals");
    Back();
    EXPECT_EQ(Ui().CurrentScreenId(), "main");
    EXPECT_FALSE(List().gameObject().ActiveSelf()) << "a closed list still takes keys";
    Back();
    EXPECT_EQ(Ui().CurrentScreenId(), scene::PlayerKeys::kQuitScreen);
}

TEST_F(CategoryScreenTest, AWonPuzzleBringsTheListBackOnItsRowMarkedDone) {
    LaunchWith(ThreeCategories());
    OpenList();
    TapRow(2);  // Words
    ASSERT_EQ(List().RowCount(), 30);
    List().ScrollTo(20);
    ASSERT_EQ(RowText(20, "Title"), "Clue 20");
    TapRow(20);

    EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Category);
    EXPECT_EQ(Round().Puzzle().Clue, "Clue 20");
    EXPECT_EQ(Round().Puzzle().Category, "Words");
    EXPECT_EQ(EventCount("Play_Category"), 1);
    EXPECT_FALSE(ListShown());
    Run(1.0);
    EXPECT_TRUE(Ui().GameCanvas->interactable) << "the round did not come up";

    WinThroughTheChestScreen();
    EXPECT_EQ(EventCount("victorycleared_category"), 1);
    ASSERT_TRUE(ListShown()) << "the list did not come back after the win";
    EXPECT_FALSE(Ui().GameCanvas->interactable);
    EXPECT_EQ(Title(), "Words");
    EXPECT_EQ(List().FirstVisibleIndex(), 20);
    EXPECT_TRUE(DoneShown(20));
    EXPECT_FALSE(DoneShown(21));
    EXPECT_EQ(List().RowFor(20)->Find("Card")->GetComponent<platform::Image>()->color,
              platform::Color::Hex(0xe3f4dc));
    Back();
    EXPECT_EQ(RowText(2, "CategoryPart/Progress"), "(1/30)");
    // Opened again later, the list starts from the categories.
    Back();
    OpenList();
    EXPECT_EQ(Title(), "Categories");
}

TEST_F(CategoryScreenTest, TheExtraContentButtonOpensOnTheFifthWinAndLeadsToTheList) {
    WriteAsset("Puzzles/en/puzzles.json", ThreeCategories());
    Launch();
    Store().SetInt("_gamesWonNormal", 3);
    Store().SetInt("_gamesWonCustom", 1);
    Shutdown();
    Launch();
    const char* path = "Main/Menu/MainView/LayoutA/ExtraContentButton";
    auto& button = *Engine().Find(path)->GetComponent<platform::Button>();
    platform::SceneObject& lock = *Engine().Find(std::string(path) + "/Lock");
    EXPECT_EQ(lock.Find("WinsText")->GetComponent<platform::Label>()->Text(), "WIN 1 GAMES");
    EXPECT_TRUE(lock.ActiveSelf());
    EXPECT_FALSE(button.Click()) << "four wins opened it";
    EXPECT_FALSE(ListShown());

    OpenList();
    TapRow(1);  // Food
    TapRow(0);  // Baked daily
    WinThroughTheChestScreen();
    ASSERT_TRUE(ListShown());
    Back();
    Back();
    ASSERT_EQ(Ui().CurrentScreenId(), "main");
    EXPECT_FALSE(lock.ActiveSelf());
    EXPECT_TRUE(button.Click());
    Run(0.5);
    EXPECT_TRUE(ListShown());
}

TEST_F(CategoryScreenTest, OwnPacksInTheDataFolderArePlayedAsCategoryRounds) {
    WriteOwn("en/family.json", "[" + PuzzleJson("GRANNY", "Mum's mum", "Family") + "," +
                                   PuzzleJson("UNCLE", "Dad's brother", "Family") + "," +
                                   PuzzleJson("ÇA", "No such key", "Family") + "]");
    WriteOwn("en/broken.json", "[{\"Puzzle\":");
    WriteOwn("es/familia.json", "[" + PuzzleJson("TÍO", "Hermano de papá", "Familia") + "]");
    platform::LogCapture log;
    LaunchWith(ThreeCategories());
    OpenList();
    ASSERT_EQ(List().RowCount(), 4);
    const std::vector<std::string> titles = {"Animals", "Food", "Words", "Family"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RowText(i, "Title"), titles[i]);
        EXPECT_EQ(OwnTagShown(i), i == 3) << i;
    }
    EXPECT_EQ(RowText(3, "CategoryPart/Progress"), "(0/2)");
    // One line for the broken pack, one for the puzzle the keyboard cannot type; no crash.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "'packs/en/broken.json'"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "'packs/en/family.json'"), 1);

    TapRow(3);
    EXPECT_EQ(Title(), "Family");
    ASSERT_EQ(List().RowCount(), 2);
    EXPECT_EQ(RowText(0, "Title"), "Dad's brother");
    EXPECT_TRUE(OwnTagShown(0));
    TapRow(0);
    EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Category);
    EXPECT_EQ(Round().Puzzle().Puzzle, "UNCLE");
    Run(1.0);
    WinThroughTheChestScreen();
    ASSERT_TRUE(ListShown()) << "the list did not come back after the win";
    EXPECT_EQ(Title(), "Family");
    EXPECT_TRUE(DoneShown(0));
    Back();
    EXPECT_EQ(RowText(3, "Title"), "Family");
    EXPECT_EQ(RowText(3, "CategoryPart/Progress"), "(1/2)");

    // The progress of an own pack lasts as the others' does.
    Quit();
    Launch();
    OpenList();
    ASSERT_EQ(List().RowCount(), 4);
    EXPECT_EQ(RowText(3, "CategoryPart/Progress"), "(1/2)");
}

}  // namespace
