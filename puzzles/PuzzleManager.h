#pragma once
// One puzzle file in the current language: hands out puzzles the player has not had yet,
// remembers in the preference store which ones were handed out, and starts rounds on them. It
// also starts rounds on puzzles from elsewhere (custom, link and category puzzles), which it does
// not record.
//
// Records live once in a pool; the current and used lists hold pool indices, so a round start
// costs the same with a hundred puzzles as with a hundred thousand.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"
#include "puzzles/Language.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {

class KeyboardComponent;
class LetterDisplayComponent;
class RoundListener;

class PuzzleManager : public platform::Component {
public:
    static constexpr int MaxChars = 30;
    static constexpr int MaxColumns = 10;
    // Code points of a clue: a few lines of the clue label. The loaders cut a longer clue (a
    // pack checker rejects it), so no clue of any length reaches the screen whole.
    static constexpr size_t MaxClueLength = 200;

    // Scene settings and references.
    bool ClearOnComplete = true;
    std::string _langCode = "es";
    std::string _fileName = "Puzzles";
    KeyboardComponent* _keyboard = nullptr;
    LetterDisplayComponent* _letterDisplay = nullptr;
    bool _bLoop = true;
    bool _bRandom = true;
    const LanguageList* _languages = nullptr;
    RoundListener* _roundListener = nullptr;

    bool bHasinit = false;
    std::unique_ptr<Level> CurrentLevel;

    std::string LangCode() const;
    std::string FileName() const;
    KeyboardComponent* Keyboard() const { return _keyboard; }
    // "u_" + file name + "_" + language, lower-cased: where the used list is stored.
    std::string ProgressKey() const;

    void Init(const std::string& langcode);
    void Init(const std::string& filename, const std::string& langcode);
    // A round on the next puzzle; nullptr when the supply is exhausted.
    Level* StartLevel();
    // A round on a puzzle given by the caller (clue first); not recorded anywhere.
    Level* StartLevelCustom(const std::string& clue, const std::string& puzzle,
                            const std::string& category);
    void Save();

    // Every record of the file, in file order.
    std::span<const PuzzleElement> AllPuzzles() const;
    std::vector<PuzzleElement> CurrentPuzzles() const;
    std::vector<PuzzleElement> UsedPuzzles() const;
    size_t CurrentCount() const { return _current.size(); }
    size_t UsedCount() const { return _used.size(); }
    bool IsPuzzleUsed(const PuzzleElement& puzzle) const;

    // Internal steps, public for the bilingual supply and for tests.
    const PuzzleElement* GetPuzzle(int maxChars, int maxwords);

protected:
    void LoadPuzzleFile();
    void LoadFilePorgress();
    void SaveFileProgress();
    void SetLanguageKeyboard();
    void EnsureLevel();
    // Starts the manager's round on a record of the pool.
    Level* StartOn(const PuzzleElement& record);

    // The pool: the file's records first (AllPuzzles), then used records that the file lacks.
    std::vector<PuzzleElement> _pool;
    std::vector<int> _poolLengths;  // code points of each record's puzzle text
    size_t _fileRecords = 0;
    std::vector<uint32_t> _current;
    std::vector<uint32_t> _used;
    // The used records by identity (clue and text), as pool indices: no key strings to build.
    struct IdentityHash {
        using is_transparent = void;
        const std::vector<PuzzleElement>* pool;
        size_t operator()(uint32_t index) const { return (*this)((*pool)[index]); }
        size_t operator()(const PuzzleElement& p) const;
    };
    struct IdentityEqual {
        using is_transparent = void;
        const std::vector<PuzzleElement>* pool;
        const PuzzleElement& Get(uint32_t i) const { return (*pool)[i]; }
        const PuzzleElement& Get(const PuzzleElement& p) const { return p; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return PuzzleElement::Equal(Get(a), Get(b));
        }
    };
    std::unordered_set<uint32_t, IdentityHash, IdentityEqual> _usedKeys{0, IdentityHash{&_pool},
                                                                        IdentityEqual{&_pool}};
    size_t _fitting = 0;  // current entries within the length limit of the last draw

private:
    uint32_t AddToPool(PuzzleElement record);
    size_t CountFitting(int maxChars) const;
    void MarkUsed(uint32_t index);
};

}  // namespace WordPuzzles
