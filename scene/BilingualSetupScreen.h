#pragma once
// The screen before a bilingual game: the clue language and the puzzle language (name and icon),
// a swap between them, two direction switches (alternate every round, or at random; both off
// keeps the direction) and play. The two languages are never the same: choosing the other one's
// language swaps them.
//
// The languages are picked through chooseLanguage, which the scene connects to the language list
// in its bilingual mode; without one, each language button steps to the next language that has
// bilingual words.
#include <functional>
#include <string>

#include "framework/screens/UIScreen.h"
#include "platform/scene/Math.h"
#include "puzzles/Language.h"

class GameController;

namespace session {
struct BilingualButtonParts;
}

namespace platform {
class Button;
class Label;
class SceneObject;
class Toggle;
}  // namespace platform

namespace scene {

class BilingualSetupScreen : public ZYR::UIScreen {
public:
    // --- Set by the scene --------------------------------------------------------------------
    GameController* game = nullptr;
    platform::Label* _clueLanguageText = nullptr;
    platform::Label* _puzzleLanguageText = nullptr;
    platform::SceneObject* _clueLanguageIcon = nullptr;
    platform::SceneObject* _puzzleLanguageIcon = nullptr;
    platform::Toggle* _randomSwaps = nullptr;
    platform::Toggle* _sequentialSwaps = nullptr;
    platform::Button* _playButton = nullptr;
    platform::Button* _selectClueLanguage = nullptr;
    platform::Button* _selectPuzzleLanguage = nullptr;
    platform::Button* _swapButton = nullptr;
    // The line that says why a game could not start.
    platform::Label* _problemText = nullptr;
    std::function<void(platform::SceneObject&, const WordPuzzles::Language&)> showIcon;
    // Opens a language list with `current` selected; it calls `chosen` with the code picked.
    std::function<void(const std::string& current, std::function<void(const std::string&)> chosen)>
        chooseLanguage;
    // The round has started: the scene takes the player to the game view.
    std::function<void()> onStarted;

    // --- State -------------------------------------------------------------------------------
    int gameMode = 0;
    std::string langClue = "en";
    std::string langPuzzle = "es";

    // Refreshes the screen from the stored mode and the supply's languages (on every show).
    void OnShowScreen();
    void OnSwap();
    void SetClueLanguage(const std::string& langcode);
    void SetPuzzleLanguage(const std::string& langcode);
    // The mode the toggles choose: 2 with random on, else 1 with sequential on, else 0.
    int ChosenMode() const;
    // Starts the game; false (with the reason on the screen) when it could not start.
    bool Play();

protected:
    void Start() override;

private:
    void RefreshLanguageButtons();
    void ShowLanguage(const std::string& code, platform::Label* text, platform::SceneObject* icon);
    void Choose(bool clue);
    // The next language with bilingual words after `code`, in the game's list.
    std::string NextBilingualLanguage(const std::string& code) const;
    void OnToggle(platform::Toggle& changed, platform::Toggle* other, bool on);

    bool _syncingToggles = false;
};

// The screen as a card over the main view, its id "bilingual"; the language badges drawn by
// ShowLanguageBadge.
BilingualSetupScreen& BuildBilingualSetupScreen(platform::SceneObject& root, GameController& game,
                                                std::function<void()> onStarted);

// The main view's bilingual button: the icons of the clue and the puzzle language of the next
// bilingual round, and its caption; fills `parts` for the session. It opens the setup screen.
platform::Button& BuildBilingualButton(platform::SceneObject& parent, platform::Vec2 at,
                                       session::BilingualButtonParts& parts);

}  // namespace scene
