#pragma once
// The language list: every language the game knows with its name and flag, for choosing the game
// language (normal mode: languages with an interface first) or one of the two languages of a
// bilingual round (bilingual mode: languages with a bilingual list first). A language that cannot
// be chosen in the current mode shows "coming soon" and takes no tap. A chosen row turns to the
// selected colour and every listener of the shared selection hears the code at once; leaving the
// list (its button or the back key) confirms the selected code again, "en" when none is.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "puzzles/Language.h"

class GameController;

namespace platform {
class Button;
class Image;
class Label;
class RecyclingListView;
}  // namespace platform

namespace ZYR {
class UIController;
class UIScreen;
}  // namespace ZYR

namespace scene {

class LanguageListScreen : public platform::Component {
public:
    enum class Mode { Normal, Bilingual };
    static constexpr const char* kScreenId = "languages";
    static constexpr float kRowHeight = 100;
    static constexpr float kTweenSeconds = 0.5f;

    // The one list of the scene; nullptr while there is none.
    static LanguageListScreen* Instance();

    // Opens the list in `mode` with `selected` marked (the current game language when empty) and
    // calls `onChosen` with the code of every choice and of the confirming back, until the list
    // is closed. The bilingual setup opens it this way for each of its two languages.
    static bool Open(Mode mode, const std::string& selected,
                     std::function<void(const std::string&)> onChosen);
    // Opens it for the game language: the session takes the choice (and reloads everything).
    static bool OpenForGameLanguage();

    // Scene references.
    GameController* game = nullptr;
    ZYR::UIController* ui = nullptr;
    ZYR::UIScreen* screen = nullptr;
    platform::RecyclingListView* list = nullptr;
    platform::Color selectedColor = platform::Color::Hex(0xcfe8c8);
    platform::Color defaultColor = platform::Color::Hex(0xffffff);
    platform::Color fakeColor = platform::Color::Hex(0xe4e0d8);
    // A new player is asked for the game language: the list comes up over the dimmed main view
    // as soon as the game has started, before anything can be played, and stays until a choice
    // is confirmed (when more than one language can be played). The answer is stored under
    // kChosenKey at once; a player who has already won rounds is never asked. Off where
    // the list cannot be seen (the terminal game plays the system language).
    bool askOnFirstLaunch = true;
    static constexpr const char* kChosenKey = "bHasSelectedLanguage";
    // The first launch's question is open.
    bool Asking() const { return _asking; }
    // The first launch's question is open or about to open: what is asked after the language
    // (consent) waits until this is false.
    bool QuestionPending() const { return _pending; }

    void SetupFornormal();
    void SetupForBilingual();
    void OnShow();
    void OnBack();
    // Closes the list after confirming the selection.
    void Close();

    Mode CurrentMode() const { return _bilingual ? Mode::Bilingual : Mode::Normal; }
    // The languages in the order the list shows them.
    std::vector<std::string> ShownCodes() const;
    int RowCount() const { return static_cast<int>(_data.size()); }
    // The row showing `code`, nullptr when it is not in view.
    platform::SceneObject* RowOf(const std::string& code) const;
    // A tap on a row: nothing for a row that cannot be chosen.
    void Choose(platform::SceneObject& row);

    // The row's parts, made by the row prefab.
    struct Row {
        std::string code;
        bool choosable = false;
        platform::Image* background = nullptr;
        platform::Label* name = nullptr;
        platform::SceneObject* icon = nullptr;
        platform::SceneObject* selectedMarker = nullptr;
        platform::SceneObject* comingSoon = nullptr;
        platform::Button* button = nullptr;
    };
    const Row* RowData(const platform::SceneObject& row) const;
    platform::SceneObject* SelectedRow() const { return _selectedCell; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Sort();
    platform::Sequence AskForTheLanguage();
    void BuildRow(platform::SceneObject& row);
    void FillRow(platform::SceneObject& row, int index);
    void SetSelectedCell(platform::SceneObject& row);
    void TweenColour(Row& row, platform::Color to);

    std::vector<WordPuzzles::Language> _data;
    std::map<const platform::SceneObject*, Row> _rows;
    platform::SceneObject* _selectedCell = nullptr;
    bool _bilingual = false;
    bool _loaded = false;
    bool _asking = false;
    bool _pending = false;
};

// Builds the list as a popup screen of `layer` and adds it to the screens `ui` manages.
LanguageListScreen& BuildLanguageListScreen(platform::SceneObject& layer, GameController& game,
                                            ZYR::UIController& ui);

}  // namespace scene
