// Taking the scene's parts, the sounds and the numbers, and checking at creation that the scene
// gave every part the session needs: a wiring mistake is named in the error log, never a feature
// silently switched off.
#include <string>

#include "platform/core/Log.h"
#include "session/GameController.h"

namespace {

// Collects the names of the missing parts of one screen.
class PartCheck {
public:
    // Keeps the bare pointer and copies nothing, so the text has to outlive the check. The callers
    // pass string literals, which do.
    explicit PartCheck(const char* screen) : _screen(screen) {}
    // T is deduced from a plain pointer and only compared with null, so a part's type may be
    // merely forward-declared here.
    template <class T>
    void Need(const T* part, const char* name) {
        if (!part) Missing(name);
    }
    // A list fails when it is empty or holds a null, and is reported at most once: with the second
    // and third of three entries null, the first null logs one line and ends the check.
    template <class T>
    void NeedAll(const std::vector<T*>& parts, const char* name) {
        if (parts.empty()) Missing(name);
        for (const T* part : parts) {
            if (!part) {
                Missing(name);
                return;
            }
        }
    }

private:
    // The screen's label and the field's name are joined into one line, such as "GameController:
    // the scene gave no chest screen _freeChest".
    void Missing(const char* name) const {
        platform::Log::Error(std::string("GameController: the scene gave no ") + _screen + " " +
                             name);
    }
    const char* _screen;
};

}  // namespace

// Replaces the whole set and checks nothing itself; CheckParts does that separately.
void GameController::Attach(session::SessionParts parts) {
    _parts = std::move(parts);
}

void GameController::SetSounds(session::SoundSets sounds) {
    _sounds = std::move(sounds);
}

// Replaces every number at once, so a caller changing a few starts from the current ones, as
// HandleRemoteSettings does. The main-menu layout does not follow from here: SetMainUI has to be
// called afterwards.
void GameController::SetTunables(const session::Tunables& tunables) {
    _tunables = tunables;
    // The labels that show a price or a pay follow at once (once the scene has given them).
    if (_game._hintPriceText) UpdateHintPrice();
    // Each label is tested by itself, so the numbers may be set before the scene has handed over
    // its parts.
    if (_shop.AdCoinsText_) UpdateAdCoinsText();
}

// Only logs: it neither stops the start nor replaces a missing part, and it runs to the end so
// that one launch names all the gaps it finds. A new part the session cannot do without needs its
// own line here.
void GameController::CheckParts() const {
    if (_parts.Languages.empty())
        platform::Log::Error("GameController: the scene gave no languages");

    PartCheck mainView("main view");
    mainView.Need(_view._cameraMain, "_cameraMain");
    mainView.Need(_view._posCamMain, "_posCamMain");
    mainView.Need(_view._posCamGame, "_posCamGame");

    PartCheck game("game view");
    game.Need(_game._pivot_HangMan, "_pivot_HangMan");
    game.Need(_game._pivot_CategoryText, "_pivot_CategoryText");
    game.Need(_game._categoryText, "_categoryText");
    game.Need(_game._categoryTextUI, "_categoryTextUI");
    game.Need(_game._categoryTextUI_Title, "_categoryTextUI_Title");
    game.Need(_game._currentLevelText, "_currentLevelText");
    game.Need(_game._partsRemainingText, "_partsRemainingText");
    game.Need(_game._hintPriceText, "_hintPriceText");
    game.Need(_game._levelShopButton, "_levelShopButton");
    game.Need(_game._puzzleGrid, "_puzzleGrid");
    game.Need(_game._dummyController, "_dummyController");
    game.Need(_game._gameHangMan_pivot, "_gameHangMan_pivot");
    game.Need(_game._gameHangMan_pivot_vfx, "_gameHangMan_pivot_vfx");
    // RestoreRoundInProgress looks for a saved round's supply in these first two, by file name and
    // language; the bilingual one is not searched.
    game.Need(_game._levelsPuzzleManager, "_levelsPuzzleManager");
    game.Need(_game._generalPuzzleManager, "_generalPuzzleManager");
    game.Need(_game._blPuzzleManager, "_blPuzzleManager");

    PartCheck hint("hint tab");
    hint.Need(_hint._game_Hint_Transform, "_game_Hint_Transform");
    hint.Need(_hint._game_Hint_LabelBG, "_game_Hint_LabelBG");
    hint.Need(_hint._game_Hint_LightBulb, "_game_Hint_LightBulb");

    PartCheck roundClear("round-clear card");
    roundClear.Need(_roundClear._roundClearCanvasImage, "_roundClearCanvasImage");
    roundClear.NeedAll(_roundClear._roundClearChestChecks, "_roundClearChestChecks");
    // Held in _game but reported under this card: the label passed to PartCheck is free text and
    // need not match the struct.
    roundClear.Need(_game._puzzleKeyBoardCountDown, "_puzzleKeyBoardCountDown");

    PartCheck chest("chest screen");
    chest.Need(_chest._rewardScoreText, "_rewardScoreText");
    chest.Need(_chest._rewardCoinsText, "_rewardCoinsText");
    chest.Need(_chest._perfectImage, "_perfectImage");
    chest.NeedAll(_chest._chestChecks, "_chestChecks");
    chest.Need(_chest._chestFillParent, "_chestFillParent");
    chest.Need(_chest._chestFillButtonOpen, "_chestFillButtonOpen");
    chest.Need(_chest._freeChest, "_freeChest");
    chest.Need(_chest._openChestButton, "_openChestButton");
    chest.Need(_chest._victoryEnvironment, "_victoryEnvironment");
    chest.Need(_chest._victoryStarsVFX, "_victoryStarsVFX");
    chest.Need(_chest._victoryConfetiVFX, "_victoryConfetiVFX");
    chest.Need(_chest._victoryChest_pivot, "_victoryChest_pivot");
    chest.Need(_chest._victoryChest_pivot_vfx, "_victoryChest_pivot_vfx");
    chest.Need(_chest._victoryChest_Open, "_victoryChest_Open");
    chest.Need(_chest._victoryChest_Closed, "_victoryChest_Closed");
    chest.Need(_chest._chestSwapVFX, "_chestSwapVFX");
    chest.Need(_chest._chestCoinsVFX, "_chestCoinsVFX");
    chest.Need(_chest._victoryCoinsChest, "_victoryCoinsChest");

    PartCheck defeat("defeat screen");
    defeat.Need(_defeat._categoryTextUI_defeat, "_categoryTextUI_defeat");
    defeat.Need(_defeat._categoryTextUI_defeat_Title, "_categoryTextUI_defeat_Title");
    defeat.Need(_defeat._puzzleGrid_defeat, "_puzzleGrid_defeat");
    defeat.Need(_defeat._defeatContinueContainer, "_defeatContinueContainer");
    defeat.Need(_defeat._defeatNextGameContainer, "_defeatNextGameContainer");
    defeat.Need(_defeat._defeatEnvironment, "_defeatEnvironment");
    defeat.Need(_defeat._defeatGrave, "_defeatGrave");
    defeat.Need(_defeat._defeatGraveVFX, "_defeatGraveVFX");
    defeat.Need(_defeat._defeatEnv_VFX, "_defeatEnv_VFX");
    defeat.Need(_defeat._defeatAnimaedGuy, "_defeatAnimaedGuy");

    PartCheck shop("shop");
    shop.Need(_shop._freeCoinsText, "_freeCoinsText");
    shop.Need(_shop._freeCoinsTimer, "_freeCoinsTimer");
    shop.Need(_shop.AdCoinsText_, "AdCoinsText_");
    shop.Need(_shop._freeCoinsReady, "_freeCoinsReady");
    shop.Need(_shop._freeCoinsNotReady, "_freeCoinsNotReady");

    PartCheck extra("main view's extra-content button");
    extra.Need(_extra._extraConentWinsText, "_extraConentWinsText");
    extra.Need(_extra._extraContentButton, "_extraContentButton");
    extra.Need(_extra._extraContentLock, "_extraContentLock");

    // _player_Mask and _sudokuButton are left out on purpose of this list's rule: the code tests
    // them before use, so a scene may lack them.
    PartCheck look("presentation");
    look.Need(_look._cameraFilter, "_cameraFilter");
    look.Need(_look._shaderType, "_shaderType");
    look.Need(_look._background_A, "_background_A");
    look.Need(_look._background_B, "_background_B");
    // RainbowCycle holds this pointer through an endless loop, so the effect must outlive that
    // coroutine.
    look.Need(_look._heartsVFX, "_heartsVFX");
    look.Need(_look._soundOnIcon, "_soundOnIcon");
    look.Need(_look._soundOffIcon, "_soundOffIcon");
    look.Need(_look._musicOnIcon, "_musicOnIcon");
    look.Need(_look._musicOffIcon, "_musicOffIcon");
    // Both layouts are needed whichever is chosen, since SetMainUI shows one and hides the other:
    // _mainUI_ID 1 shows B, any other value A.
    look.Need(_look._mainUI_A, "_mainUI_A");
    look.Need(_look._mainUI_B, "_mainUI_B");
    look.Need(_look._loadingOverlay, "_loadingOverlay");
}

// Keeps at most one run of each kind. The old one is stopped first because its handle is then
// overwritten, and StopRun could no longer reach it.
void GameController::StartRun(Run kind, platform::Sequence sequence) {
    StopRun(kind);
    _runs[static_cast<int>(kind)] = StartCoroutine(std::move(sequence));
}

// StartRun also comes through here on a kind's first start, so stopping a slot that never ran must
// stay harmless. The kind's number is the index, so _runs needs a slot for each kind.
void GameController::StopRun(Run kind) {
    _runs[static_cast<int>(kind)].Stop();
}
