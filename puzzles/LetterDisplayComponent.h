#pragma once
// Lays a text out as rows of letter tiles, one tile per character, and changes the tiles as a
// round goes on. Used for the puzzle grid (by words), the keyboard (fixed-width chunks, see
// KeyboardComponent) and the defeat grid, which copies the round's grid.
//
// Rows and tiles come from two prefabs and live in a pool: a layout hides everything and reuses
// tiles in pool order, so a round makes new objects only when it needs more than any round before.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class OpacityGroup;
}

namespace WordPuzzles {

class LetterComponent;

class LetterDisplayComponent : public platform::Component {
public:
    // Scene settings and references.
    platform::Prefab _rowTemplate;
    platform::Prefab _tileTemplate;
    platform::SceneObject* _parent = nullptr;
    std::string _lettersString;
    std::string _caseLanguage;
    int _maxRows = 3;
    int _maxColumns = 13;
    bool _orderWords = false;
    bool _fadeOnShow = true;
    platform::OpacityGroup* _canvasGroup = nullptr;
    bool bAutoStart = true;
    // Plays one victory clip per tile; the audio layer sets it.
    std::function<void()> _victorySound;

    const std::string& LettersString() const { return _lettersString; }
    // The language whose case rules the tiles follow (Turkish i shows as İ); set by the round.
    void SetCaseLanguage(std::string_view language) { _caseLanguage = std::string(language); }
    const std::string& CaseLanguage() const { return _caseLanguage; }
    const std::vector<platform::SceneObject*>& Rows() const { return _rows; }
    // Every tile sitting in a row, row by row, left to right, active or not.
    std::vector<LetterComponent*> Letters() const;

    // Lays `text` out; the grid's own _orderWords decides how (bOrderWords is not consulted).
    void SetupGridText(const std::string& text, bool bOrderWords = false);
    virtual void ResetLetters();
    // Reveals every tile whose letter folds to the same as `s`.
    void ShowLetter(const std::string& s);
    // Starts the victory walk over the tiles; returns how long it lasts.
    float Victory();
    // Makes this grid a copy of another, with the other grid's state.
    void SetupFromCopy(const LetterDisplayComponent& wgc);
    // After 5.5 s reveals every tile still hidden.
    void DefeatTimed();
    void Defeat();
    void OnShow();
    void OnShowTimed();
    void ResetPool();
    void DisableRows();
    // Reveals every active tile (display only; the round's found letters stay as they are).
    void RevealAll();

    virtual void FadeCanvasGroup(float to, float time);
    virtual void SetCanvasGroupAlpha(float amount);

    // Objects made so far, for tests of the pool.
    size_t PoolSize() const { return _pool.size(); }

protected:
    // The row lengths of a chunk layout of `count` characters: rows of _maxColumns, in order.
    virtual std::vector<size_t> ChunkRows(size_t count) const;
    void Awake() override;
    void Start() override;

private:
    void SetupPool();
    platform::SceneObject& MakeRow();
    platform::SceneObject& TileFor(const std::string& character, platform::SceneObject& row);
    void LayoutChunks(const std::string& text);
    bool LayoutWords(const std::string& text);
    void EqualizeTileWidths();
    platform::Sequence VictoryWalk();
    platform::Sequence ShowNextFrame();

    std::vector<platform::SceneObject*> _rows;
    std::vector<platform::SceneObject*> _pool;
    bool _gridTextSetup = false;
    bool _poolReady = false;
};

}  // namespace WordPuzzles
