/*
 * Draws vocabulary rounds from two parallel word lists and plays them in either direction. Init
 * must come first: it fills the inherited pool and splits it into words still to come and words
 * already used, going by the stored list. StartLevel then settles the direction, draws through the
 * inherited GetPuzzle, which marks the word used, and turns a copy round where needed before it
 * sets the keyboard. Both directions share one pool, one used list and one store key, so a swap
 * never touches the progress.
 */
#include "puzzles/PuzzleManager_Bilingual.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/EngineServices.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/CultureCompare.h"
#include "platform/text/Utf8.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/PuzzleArrayWriter.h"
#include "puzzles/PuzzleFileLoader.h"

namespace WordPuzzles {
namespace {

const LanguageList& NoLanguages() {
    static const LanguageList none;
    return none;
}

}  // namespace

PuzzleManager_Bilingual::PuzzleManager_Bilingual() {
    // Words of a pair go round for ever, in random order.
    ClearOnComplete = true;
    // GetPuzzle reads this only when no entry fits the length limit; the refill after the last
    // word comes from ClearOnComplete.
    _bLoop = true;
    _bRandom = true;
}

std::array<std::string, 2> PuzzleManager_Bilingual::GetLanguagePairOrder(const std::string& langa,
                                                                         const std::string& langb) {
    // Sorting makes the result independent of the direction: ("es", "en") and ("en", "es") both
    // give {"en", "es"}, hence the one key "BL_en_es".
    if (platform::text::CultureCompare(langb, langa) < 0) return {langb, langa};
    return {langa, langb};
}

std::string PuzzleManager_Bilingual::GetLangPairCode(const std::string& langa,
                                                     const std::string& langb) {
    const auto order = GetLanguagePairOrder(langa, langb);
    return "BL_" + order[0] + "_" + order[1];
}

void PuzzleManager_Bilingual::Init(const std::string& langClue, const std::string& langPuzzle) {
    if (bHasinit && GetLanguagePairOrder(langClue, langPuzzle) ==
                        GetLanguagePairOrder(LoadedLangA, LoadedLangB))
        return;
    // Another pair: the one loaded keeps its progress under its own code.
    if (bHasinit) SaveBilingualUsedWordsPair();
    bHasinit = true;
    bBlockSwap = true;
    // The codes may change only after the save above, because PairCode() is built from them and
    // would otherwise file the old progress under the new pair.
    BL_Lang_A = LoadedLangA = langClue;
    BL_Lang_B = LoadedLangB = langPuzzle;
    _fileName = langClue;
    _langCode = langPuzzle;
    LoadPair();
}

// Lengths are code points, and only a space ends a word: "buenos dias" counts 11 in all, with
// words of 6 and 4, and fits.
bool PuzzleManager_Bilingual::FitsARound(const PuzzleElement& p) const {
    // Either side can be the answer, so both must fit the grid.
    for (const std::string* text : {&p.Puzzle, &p.Clue}) {
        if (static_cast<int>(platform::text::Length(*text)) > MaxChars) return false;
        size_t word = 0;
        for (const std::string& c : platform::text::SplitCodePoints(*text)) {
            word = c == " " ? 0 : word + 1;
            if (static_cast<int>(word) > MaxColumns) return false;
        }
    }
    return true;
}

void PuzzleManager_Bilingual::LoadPair() {
    // The lists and the key set hold pool indices, and the set hashes through the pool, so none of
    // them may outlive the records they point to.
    _pool.clear();
    _poolLengths.clear();
    _current.clear();
    _used.clear();
    _usedKeys.clear();
    _unplayed.clear();
    _recent.clear();
    _usedChanged = _listBehind = _usedRewrite = false;

    const auto order = GetLanguagePairOrder(LoadedLangA, LoadedLangB);
    auto records = PuzzleFileLoader::LoadBilingual(services().Assets(), order[0], order[1]);
    size_t unfit = 0;
    for (PuzzleElement& read : records) {
        PuzzleElement p(platform::text::Trim(read.Puzzle), platform::text::Trim(read.Clue),
                        kCategory, "", 0);
        if (p.Puzzle.empty() || p.Clue.empty()) continue;
        if (!FitsARound(p)) {
            // Every unfit pair is counted, but only the first few are named; the total follows
            // after the loop.
            if (++unfit <= PuzzleFileLoader::kMaxLinesNamed)
                platform::Log::Warning(
                    "The bilingual pair on line " + std::to_string(read.Index) + " of '" +
                    "Bilingual/Easy/" + platform::text::ToLower(order[0]) + "' and '" +
                    "Bilingual/Easy/" + platform::text::ToLower(order[1]) + "' (" + p.Clue + " / " +
                    p.Puzzle + ") is longer than a round can show (" + std::to_string(MaxChars) +
                    " characters, words of " + std::to_string(MaxColumns) + "); it is left out.");
            continue;
        }
        _poolLengths.push_back(static_cast<int>(platform::text::Length(p.Puzzle)));
        _pool.push_back(std::move(p));
    }
    if (unfit > PuzzleFileLoader::kMaxLinesNamed)
        platform::Log::Warning("The bilingual pair " + PairCode() + " leaves out " +
                               std::to_string(unfit) + " pairs in all that are too long.");
    // Taken before the stored list is read, since that appends its records to the same pool behind
    // those of the files.
    _fileRecords = _pool.size();
    LoadStoredList(PairCode(), false);
    // A stored word the files no longer hold (or never held) is no longer part of the pair: kept,
    // it would come back into play once the pair goes round.
    std::vector<bool> inFiles(_pool.size(), false);
    // The lookup finds the stored copy, not i itself. With file records 0 to 2 and stored ones at
    // 3 and 4, where only 3 equals record 1, _current becomes {0, 2} and _used keeps just 3.
    for (uint32_t i = 0; i < _fileRecords; ++i) {
        const auto used = _usedKeys.find(_pool[i]);
        if (used == _usedKeys.end()) {
            _current.push_back(i);
        } else {
            inFiles[*used] = true;
        }
    }
    std::erase_if(_used, [&](uint32_t i) { return !inFiles[i]; });
    // Rebuilt because the set still holds the indices just dropped, and IsPuzzleUsed would go on
    // reporting them.
    _usedKeys.clear();
    for (uint32_t i : _used)
        _usedKeys.insert(i);
    // Every word of the pair was played (the list went round just before the last save, or the
    // files shrank): the pair starts over rather than giving no rounds.
    if (_current.empty() && _fileRecords > 0) {
        _used.clear();
        _usedKeys.clear();
        // Lets a save made before the next draw remove the stored list, although _used is empty.
        _usedRewrite = true;
        for (uint32_t i = 0; i < _fileRecords; ++i)
            _current.push_back(i);
    }
    _fitting = _current.size();  // every record kept fits
}

void PuzzleManager_Bilingual::SwapDirection() {
    std::swap(BL_Lang_A, BL_Lang_B);
    // Called after the swap, so the listener already reads the new order.
    if (OnDirectionChanged) OnDirectionChanged();
}

void PuzzleManager_Bilingual::SetPuzzleKeyboard(const std::string& puzzle) {
    if (!_keyboard) return;
    const LanguageList& languages = _languages ? *_languages : NoLanguages();
    const Language* language = FindLanguage(languages, BL_Lang_B);
    // A language missing from the list gets the ordinary layout; the randomized one is built for
    // the answer, so it needs the text as directed.
    if (language && language->RandomizeKeyboard) {
        _keyboard->SetKeyboard(
            PuzzleFileLoader::GetRandomizedKeyboard(services().Assets(), BL_Lang_B, puzzle));
    } else {
        _keyboard->SetKeyboard(
            PuzzleFileLoader::LoadKeyboard(services().Assets(), languages, BL_Lang_B, true));
    }
}

Level* PuzzleManager_Bilingual::StartLevel() {
    EnsureLevel();
    if (!bHasinit) {
        platform::Log::Error(
            "The bilingual supply was asked for a round before a pair was loaded.");
        return nullptr;
    }
    const auto order = GetLanguagePairOrder(BL_Lang_A, BL_Lang_B);
    if (BL_GameMode == RandomDirection) {
        if (platform::Random::Value() > 0.5f) SwapDirection();
    } else if (BL_GameMode == Alternating) {
        // After a load of es to en the rounds run es-en, en-es, es-en.
        if (!bBlockSwap) SwapDirection();
        bBlockSwap = false;
    }
    // Every pooled word fits MaxChars and a finished list refills itself, so null means the pair
    // loaded no words.
    const PuzzleElement* record = GetPuzzle(MaxChars, 0);
    if (!record) {
        platform::Log::Error("The bilingual pair " + PairCode() + " has no words to play.");
        return nullptr;
    }
    // Only the copy is turned; a swapped pool record would no longer match its stored entry.
    _directed = *record;
    // The files give the clue in the pair's first language; the other direction turns it round.
    if (BL_Lang_A != order[0]) std::swap(_directed.Clue, _directed.Puzzle);
    _langCode = BL_Lang_B;
    SetPuzzleKeyboard(_directed.Puzzle);
    CurrentLevel->StartLevel(_directed, _keyboard, _letterDisplay);
    return CurrentLevel.get();
}

void PuzzleManager_Bilingual::SaveBilingualUsedWordsPair() {
    if (!bHasinit) return;
    platform::PreferenceStore& store = services().Preferences();
    const std::string key = PairCode();
    if (_used.empty()) {
        // The pair went round: the list stored before would hold it used up at the next launch.
        if (_usedRewrite && store.HasKey(key)) store.DeleteKey(key);
        _usedRewrite = _usedChanged = false;
        return;
    }
    if (!_usedChanged && !_usedRewrite) return;
    // The wrapper object is the form LoadStoredList asks its reader for.
    std::string text = "{\"Items\":[";
    for (size_t i = 0; i < _used.size(); ++i) {
        if (i > 0) text += ',';
        AppendPuzzleJson(text, _pool[_used[i]]);
    }
    text += "]}";
    store.SetString(key, text);
    _usedRewrite = _usedChanged = false;
}

}  // namespace WordPuzzles
