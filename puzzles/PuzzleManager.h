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
#include "puzzles/PuzzleLimits.h"

namespace WordPuzzles {

class KeyboardComponent;
class LetterDisplayComponent;
class RoundListener;

class PuzzleManager : public platform::Component {
public:
    // The longest puzzle the supply plays, and the grid's columns: the longest word.
    static constexpr int MaxChars = kMaxPuzzleLength;
    static constexpr int MaxColumns = kMaxWordLength;
    // Code points of a clue: a few lines of the clue label. The loaders cut a longer clue (the
    // pack checker rejects it), so no clue of any length reaches the screen whole.
    static constexpr size_t MaxClueLength = kMaxClueLength;

    // Scene settings and references.
    bool ClearOnComplete = true;
    std::string _langCode = "es";
    std::string _fileName = "Puzzles";
    KeyboardComponent* _keyboard = nullptr;
    LetterDisplayComponent* _letterDisplay = nullptr;
    bool _bLoop = true;
    bool _bRandom = true;
    // When set, a puzzle drawn for a round is stored as used only once the round is played
    // (MarkPlayed): a round prepared and never touched leaves the puzzle for the next launch. It
    // is still not handed out again in this run.
    bool _usedOnFirstPlay = false;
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
    // Writes the used list when it changed since the last write (or was never written).
    void Save();
    // With compact false, a supply that counts puzzles at their first play writes only the
    // puzzles played since the last whole write, under ProgressKey() + "_recent" (a few records,
    // where the whole list can be tens of thousands); Init reads them back with the list. A
    // compact save (pause, quit, Save()) writes the whole list and drops the recent ones.
    void Save(bool compact);
    // The current round was played (a first letter, a hint): its puzzle now counts as used.
    void MarkPlayed();
    // A round on the stored puzzle of a round in progress, when the supply has it (in the file or
    // among the used ones); it counts as played. nullptr when the supply does not know it.
    Level* ResumeLevel(const PuzzleElement& puzzle);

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
    // Reads a stored list into the used ones (the recent list adds only what the list lacks).
    void LoadStoredList(const std::string& key, bool recent);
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
    // Drawn this run but never played (with _usedOnFirstPlay): not written as used.
    std::vector<uint32_t> _unplayed;
    bool _usedChanged = false;  // the used list differs from what was last written
    // Played since the last whole write (written alone, under the recent key).
    std::vector<uint32_t> _recent;
    bool _listBehind = false;   // the stored whole list lacks the recent ones
    bool _usedRewrite = false;  // the list went round: only a whole write tells it
    std::string RecentKey() const { return ProgressKey() + "_recent"; }
    void SaveRecent();

private:
    uint32_t AddToPool(PuzzleElement record);
    size_t CountFitting(int maxChars) const;
    void MarkUsed(uint32_t index);
};

}  // namespace WordPuzzles
