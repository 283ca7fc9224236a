#pragma once
// The category list: every category of the general pack with its progress, then those of the
// player's own packs (<data folder>/packs/<language>/*.json, tagged as the player's own), a
// category opened into its puzzles by clue with their done markers, and a round started on the
// puzzle tapped. It reopens where the player left it (the category and row last played) and walks
// back from a category's puzzles to the categories, and from the categories to the main view. The
// rows live in a recycling list, so a pack of 100,000 puzzles makes no more row objects than one of
// ten.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "screens/CategoryCatalog.h"

class GameController;

namespace platform {
class Button;
class Label;
class RecyclingListView;
class SceneObject;
}  // namespace platform

namespace WordPuzzles {
class LetterDisplayComponent;
}

namespace ZYR {
class UIScreen;
}

namespace scene {

class CategoryScreen : public platform::Component {
public:
    static constexpr const char* kScreenId = "categories";
    // Nine rows to a page in the portrait view, each well over the smallest touch target.
    static constexpr float kRowHeight = 84;

    // Builds the screen on the menu layer (hidden); the screen controller opens it by its id.
    static CategoryScreen& Build(platform::SceneObject& layer, GameController& game,
                                 WordPuzzles::LetterDisplayComponent& grid);

    // The screen came up: the grouping is built (or kept, for the same pack), the progress read
    // again and the list opened where the player left it.
    void Show();
    // From a category's puzzles to the categories; from the categories, closes the screen.
    void Back();
    // A tap on row `index`: a category opens, a puzzle starts its round.
    void Tap(int index);

    const screens::CategoryCatalog& Catalog() const { return _catalog; }
    platform::RecyclingListView& List() const { return *_list; }
    ZYR::UIScreen& Screen() const { return *_screen; }

protected:
    void Awake() override;

private:
    void Fill(platform::SceneObject& row, int index);
    // Hands the catalog's rows to the list and scrolls to `first` at once.
    void ShowRows(size_t first);
    void StartPuzzle(int index);
    // Reads the player's own packs of the language again when the files changed; true if it did.
    bool LoadOwnPacks(const std::string& language);

    GameController* _game = nullptr;
    WordPuzzles::LetterDisplayComponent* _grid = nullptr;
    ZYR::UIScreen* _screen = nullptr;
    platform::RecyclingListView* _list = nullptr;
    platform::Label* _title = nullptr;
    platform::Label* _empty = nullptr;
    screens::CategoryCatalog _catalog;
    // The player's own packs as last read, for the language and files they were read from.
    std::vector<WordPuzzles::PuzzleElement> _own;
    std::string _ownLanguage;
    std::string _ownSignature;
};

}  // namespace scene
