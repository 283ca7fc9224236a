#pragma once
// The supply of bilingual rounds: the clue is a word in one language, the answer its translation
// in another, typed on the answer language's keyboard. Words come from two line-parallel
// bilingual files; progress is kept per language pair (en-es and es-en share one used list, under
// the pair code) and the direction stays fixed, alternates every round or is drawn at random.
//
// The used list holds every record in the pair's own order (clue in the pair's first language),
// whichever direction it was played in, so a word played es -> en is not offered again en -> es.
// A pair played through starts over at once, in this run and after a restart.
#include <array>
#include <functional>
#include <string>

#include "puzzles/PuzzleManager.h"

namespace WordPuzzles {

class PuzzleManager_Bilingual : public PuzzleManager {
public:
    enum GameMode { Fixed = 0, Alternating = 1, RandomDirection = 2 };

    // The clue and the puzzle language of the next round.
    std::string BL_Lang_A;
    std::string BL_Lang_B;
    int BL_GameMode = Fixed;
    // The first round after a load keeps its direction in the alternating mode.
    bool bBlockSwap = true;
    std::string LoadedLangA;
    std::string LoadedLangB;
    // Told of every direction change, so that the main view can show the new order of the two
    // language icons.
    std::function<void()> OnDirectionChanged;

    PuzzleManager_Bilingual();

    // Loads the pair, unless the same pair (in either direction) is loaded already.
    void Init(const std::string& langClue, const std::string& langPuzzle);
    // Applies the direction mode, draws a word and starts the round; nullptr when the pair has no
    // words at all.
    Level* StartLevel();
    // Stores the used list under the pair code (an empty list writes nothing, unless the pair
    // went round since the last write: then the stored list is removed, so it starts over too).
    void SaveBilingualUsedWordsPair();

    // The two codes in the culture-aware order; on a tie the first argument comes first.
    static std::array<std::string, 2> GetLanguagePairOrder(const std::string& langa,
                                                           const std::string& langb);
    // "BL_" + first + "_" + second of the pair order, the codes as given: the store key of the
    // pair's used list.
    static std::string GetLangPairCode(const std::string& langa, const std::string& langb);
    std::string PairCode() const { return GetLangPairCode(BL_Lang_A, BL_Lang_B); }

    static constexpr const char* kCategory = "Bilingual";

private:
    void LoadPair();
    bool FitsARound(const PuzzleElement& p) const;
    void SwapDirection();
    void SetPuzzleKeyboard(const std::string& puzzle);

    // The round's record in the direction played (the pool keeps the pair's own order).
    PuzzleElement _directed;
};

}  // namespace WordPuzzles
