#pragma once
// The custom puzzle screen ("custom"): the player writes a puzzle and its clue, sees at once how
// the custom grid would lay it out (three rows of ten, with their counts), and plays or shares
// it once both verdicts are positive. All the checking is the validator's; this component binds
// the two inputs to it and draws what it says after every change.
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "screens/CustomPuzzleValidator.h"

class GameController;

namespace platform {
class Button;
class Image;
class Label;
class TextInput;
}  // namespace platform

namespace WordPuzzles {
class LetterDisplayComponent;
}

namespace ZYR {
class UIScreen;
}

namespace scene {

class CustomPuzzleScreen : public platform::Component {
public:
    static constexpr const char* kScreenId = "custom";
    static constexpr const char* kSharePopup = "SharePuzzle";

    // Set by the scene.
    GameController* game = nullptr;
    WordPuzzles::LetterDisplayComponent* grid = nullptr;
    platform::TextInput* _puzzleField = nullptr;
    platform::TextInput* _clueField = nullptr;
    platform::Button* _playButton = nullptr;
    platform::Button* _shareButton = nullptr;
    platform::Label* _puzzleTitle = nullptr;
    platform::Label* _clueTitle = nullptr;
    platform::Label* _checklist_clue = nullptr;
    platform::Label* _checklist_puzzle = nullptr;
    platform::Label* _rowText[screens::CustomPuzzleValidator::kRows] = {};
    platform::Label* _rowCharDisplayText[screens::CustomPuzzleValidator::kRows] = {};
    platform::Image* _puzzleBG = nullptr;
    platform::Image* _clueBG = nullptr;
    platform::SceneObject* _wrongPuzzleOverlay = nullptr;

    // The raw texts of the two inputs.
    void GetCurrentPuzzle(std::string& puzzle, std::string& clue) const;
    void OnPlay();
    void OnShare();

    // The keyboard of the general supply decides which letters besides A to Z a puzzle may hold.
    void RefreshKeyboardLetters();
    const screens::CustomPuzzleValidator& Validator() const { return *_validator; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPuzzleChanged(const std::string& text);
    void OnClueChanged(const std::string& text);
    void Draw();

    std::unique_ptr<screens::CustomPuzzleValidator> _validator;
    std::string _checkedPuzzle;  // the puzzle text of the validator's last check
};

struct CustomPuzzleScreenParts {
    ZYR::UIScreen* screen;
    CustomPuzzleScreen* editor;
};

// On the menu layer, over the main view.
CustomPuzzleScreenParts BuildCustomPuzzleScreen(platform::SceneObject& menu, GameController& game,
                                                WordPuzzles::LetterDisplayComponent& grid);

}  // namespace scene
