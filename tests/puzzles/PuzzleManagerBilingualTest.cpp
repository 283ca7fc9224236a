/*
 * Checks how a bilingual supply pairs two word files line by line, hands the pairs out as clue and
 * answer, and keeps progress per language pair. The fixture writes keyboards and word files into a
 * temporary assets folder and puts its own random source in front of the base's, so list picks and
 * direction draws are scripted. Make wires a manager to the shared grid and keyboard, Init loads a
 * pair, and Round starts a level and reads it as "clue>answer". Managers of one test share the
 * preference store, so a second manager stands for a restart once the first has saved.
 */
#include "puzzles/PuzzleManager_Bilingual.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/text/Utf8.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;
using platform::LogLevel;
using WordPuzzles::PuzzleManager_Bilingual;
using Strings = std::vector<std::string>;

// The scripted draws of the list, plus the values in [0, 1] that the random direction draws.
class DirectionRandom : public ScriptedRandom {
public:
    // Kept apart from the integer answers of the base class, so a direction draw never shifts a
    // list pick.
    std::deque<float> values;
    float Value() override {
        if (values.empty()) return 0;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

// Managers hold a pointer to this list, so it is a function-local static: built once and still
// there when a test's scene is torn down.
const WordPuzzles::LanguageList& Languages() {
    static const WordPuzzles::LanguageList list = [] {
        WordPuzzles::LanguageList l(3);
        l[0] = {"en", "English", true, true, true, false, "flag_en"};
        l[1] = {"es", "Español", true, true, true, false, "flag_es"};
        l[2] = {"ru", "Русский", false, false, true, true, "flag_ru"};
        return l;
    }();
    return list;
}

class PuzzleManagerBilingualTest : public PuzzleScene {
protected:
    // The base constructor has already installed its own random source; this one takes over from
    // it, so scripts for these tests go into _direction, not _random.
    PuzzleManagerBilingualTest() : _scopedDirection(_direction) {
        WriteAsset("Puzzles/en/Keyboard.txt", "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ");
        WriteAsset("Puzzles/es/Keyboard.txt", "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ");
        WriteAsset("Puzzles/ru/Keyboard.txt", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        WriteAsset("Bilingual/Easy/en.txt", "dog\ncat\nnull\nsun\n");
        WriteAsset("Bilingual/Easy/es.txt", "perro\ngato\nnada\nsol\n");
        WriteAsset("Bilingual/Easy/ru.txt", "собака\nкошка\nничего\nсолнце\n");
    }

    // Managers of one test share a single grid and keyboard, made on the first call. The object
    // stays inactive until its fields are set, so the component wakes up with its references in
    // place.
    PuzzleManager_Bilingual& Make() {
        if (!_grid) _grid = &MakeGrid("Grid", PuzzleManager::MaxColumns);
        if (!_keyboard) _keyboard = &MakeKeyboard();
        auto& object = _scene.Root().CreateChild("Bilingual" + std::to_string(++_made));
        object.SetActive(false);
        auto& manager = object.AddComponent<PuzzleManager_Bilingual>();
        manager._keyboard = _keyboard;
        manager._letterDisplay = _grid;
        manager._languages = &Languages();
        manager._roundListener = &_recorder;
        manager.OnDirectionChanged = [this] { ++_directionChanges; };
        object.SetActive(true);
        return manager;
    }

    // "clue>answer" of the next round, "none" when the supply gives none.
    std::string Round(PuzzleManager_Bilingual& m) {
        // The recorder needs the new level before the frame runs, since it forwards taps to
        // whichever level it holds; a null level switches that off.
        Level* level = m.StartLevel();
        _recorder.level = level;
        Frame();
        return level ? level->Puzzle().Clue + ">" + level->Puzzle().Puzzle : "none";
    }
    Strings Rounds(PuzzleManager_Bilingual& m, int n) {
        Strings out;
        for (int i = 0; i < n; ++i)
            out.push_back(Round(m));
        return out;
    }
    std::string KeyboardLetters() const {
        std::string out;
        // Keys can stay in the list while switched off, so only active ones count as being on the
        // keyboard.
        for (LetterComponent* key : _keyboard->Letters()) {
            if (key->gameObject().ActiveSelf()) out += key->Letter();
        }
        return out;
    }

    // Declared before the scope object that refers to it: members are built in this order and
    // destroyed in reverse, so the source outlives its installation.
    DirectionRandom _direction;
    platform::ScopedRandomSource _scopedDirection;
    int _directionChanges = 0;
    int _made = 0;
};

// The pair is put in order first and the code built from that: "ru" and "en" become en, ru and
// then BL_en_ru. Both directions therefore reach the same stored progress.
TEST_F(PuzzleManagerBilingualTest, PairOrderAndCodeAreTheSameInBothDirections) {
    struct Case {
        const char* a;
        const char* b;
        const char* first;
        const char* code;
    };
    const Case cases[] = {
        {"en", "es", "en", "BL_en_es"},
        {"es", "en", "en", "BL_en_es"},
        {"ru", "en", "en", "BL_en_ru"},
        {"EN", "es", "EN", "BL_EN_es"},  // the codes as given, no change of case
        {"en", "en", "en", "BL_en_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b);
        EXPECT_EQ(PuzzleManager_Bilingual::GetLanguagePairOrder(c.a, c.b)[0], c.first);
        EXPECT_EQ(PuzzleManager_Bilingual::GetLangPairCode(c.a, c.b), c.code);
    }
}

TEST_F(PuzzleManagerBilingualTest, SpanishCluesGiveEnglishAnswersOnTheEnglishKeyboard) {
    auto& m = Make();
    m.Init("es", "en");
    // The null line is no pair; the first drawn each time (draws of 0).
    EXPECT_EQ(Rounds(m, 3), (Strings{"PERRO>DOG", "GATO>CAT", "SOL>SUN"}));
    // The keyboard follows the answer's language, not the clue's: no Ñ although the clues are
    // Spanish.
    EXPECT_EQ(KeyboardLetters(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(m.CurrentLevel->Puzzle().Category, "Bilingual");
}

// Three rounds after a load with clue en and puzzle es, in each direction mode.
TEST_F(PuzzleManagerBilingualTest, DirectionModes) {
    struct Case {
        int mode;
        std::vector<float> draws;
        Strings rounds;
        int changes;
    };
    const Case cases[] = {
        {0, {0.9f, 0.9f, 0.9f}, {"DOG>PERRO", "CAT>GATO", "SUN>SOL"}, 0},
        {1, {}, {"DOG>PERRO", "GATO>CAT", "SUN>SOL"}, 2},
        {2, {0.9f, 0.5f, 0.7f}, {"PERRO>DOG", "GATO>CAT", "SUN>SOL"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        _directionChanges = 0;
        // Replaces the queue instead of adding to it, so draws the previous case left unread
        // cannot leak into this one.
        _direction.values.assign(c.draws.begin(), c.draws.end());
        // A new manager for each case starts again at DOG, because nothing was saved in between.
        auto& m = Make();
        m.BL_GameMode = c.mode;
        m.Init("en", "es");
        EXPECT_EQ(Rounds(m, 3), c.rounds);
        EXPECT_EQ(_directionChanges, c.changes);
    }
}

TEST_F(PuzzleManagerBilingualTest, SamePairInTheOtherDirectionKeepsTheListsAndTheAlternation) {
    auto& m = Make();
    m.BL_GameMode = PuzzleManager_Bilingual::Alternating;
    m.Init("en", "es");
    EXPECT_EQ(Round(m), "DOG>PERRO");
    m.Init("es", "en");  // not reloaded: the direction stays, the next round flips it
    EXPECT_EQ(m.BL_Lang_A, "en");
    EXPECT_EQ(Round(m), "GATO>CAT");
    // The setup screen writes the direction itself.
    m.BL_GameMode = PuzzleManager_Bilingual::Fixed;
    // After the flip above, the clue language is es. Fixed mode keeps whatever these two fields
    // hold, A for the clue and B for the answer, so they are set back to get an English clue.
    m.BL_Lang_A = "en";
    m.BL_Lang_B = "es";
    EXPECT_EQ(Round(m), "SUN>SOL");
}

TEST_F(PuzzleManagerBilingualTest, ProgressIsPerPairWhateverTheDirectionAndSurvivesARestart) {
    auto& first = Make();
    first.Init("es", "en");
    EXPECT_EQ(Round(first), "PERRO>DOG");
    // The round had clue PERRO and answer DOG, but the record holds them the other way round: the
    // pair's first language, en, fills Clue and the second, es, fills Puzzle.
    first.SaveBilingualUsedWordsPair();
    // Stored in the pair's own order under the pair code, though played es -> en.
    EXPECT_EQ(_prefs.GetString("BL_en_es"),
              "{\"Items\":[{\"Index\":0,\"Puzzle\":\"PERRO\",\"Clue\":\"DOG\",\"Category\":"
              "\"Bilingual\",\"Username\":\"\",\"Difficulty\":0}]}");

    auto& restarted = Make();
    restarted.Init("en", "es");
    // Three pairs less the stored one. The restart plays en to es, so the match must work
    // regardless of the direction in which the word was used.
    EXPECT_EQ(restarted.CurrentCount(), 2u);
    EXPECT_EQ(Rounds(restarted, 2), (Strings{"CAT>GATO", "SUN>SOL"}));
}

TEST_F(PuzzleManagerBilingualTest, APairPlayedThroughStartsOverAlsoAfterARestart) {
    auto& first = Make();
    first.Init("en", "es");
    Rounds(first, 2);
    first.SaveBilingualUsedWordsPair();
    EXPECT_TRUE(_prefs.HasKey("BL_en_es"));
    EXPECT_EQ(Round(first), "SUN>SOL");  // the last word: the pair goes round
    // The used list is empty after going round, and saving it removes the key. If the old entry
    // stayed, the restart below would count only one word instead of three.
    first.SaveBilingualUsedWordsPair();
    EXPECT_FALSE(_prefs.HasKey("BL_en_es"));
    auto& restarted = Make();
    restarted.Init("en", "es");
    EXPECT_EQ(restarted.CurrentCount(), 3u);

    // A stored list that holds every word (saved just before the pair went round) starts over.
    _prefs.SetString("BL_en_es",
                     "{\"Items\":[{\"Puzzle\":\"PERRO\",\"Clue\":\"DOG\"},{\"Puzzle\":\"GATO\","
                     "\"Clue\":\"CAT\"},{\"Puzzle\":\"SOL\",\"Clue\":\"SUN\"}]}");
    // The stored records carry just Puzzle and Clue, which is enough to match them. All three
    // pairs count as used, so without starting over the first round would be "none".
    auto& full = Make();
    full.Init("en", "es");
    EXPECT_EQ(Rounds(full, 2), (Strings{"DOG>PERRO", "CAT>GATO"}));

    // A stored word the files no longer have never comes back when the pair goes round.
    _prefs.SetString("BL_en_es",
                     "{\"Items\":[{\"Puzzle\":\"X\",\"Clue\":\"Y\"},{\"Puzzle\":\"PERRO\","
                     "\"Clue\":\"DOG\"}]}");
    // DOG/PERRO is used, so CAT and SUN come first. Going round then refills from the words in the
    // files, giving DOG, CAT, SUN, and the stored X/Y is not among them.
    auto& stale = Make();
    stale.Init("en", "es");
    EXPECT_EQ(Rounds(stale, 5),
              (Strings{"CAT>GATO", "SUN>SOL", "DOG>PERRO", "CAT>GATO", "SUN>SOL"}));
}

TEST_F(PuzzleManagerBilingualTest, RandomizedKeyboardHoldsTheAnswerAndFillLetters) {
    auto& m = Make();
    m.Init("en", "ru");
    EXPECT_EQ(Round(m), "DOG>СОБАКА");
    const std::string keys = KeyboardLetters();
    // Counted in characters, since a Cyrillic letter takes two bytes in UTF-8. The answer СОБАКА
    // needs five different keys and the others are fill; the keyboard file has 32 letters, so this
    // is not the whole alphabet.
    EXPECT_EQ(platform::text::Length(keys), 27u);
    for (const char* letter : {"С", "О", "Б", "А", "К"})
        EXPECT_NE(keys.find(letter), std::string::npos) << letter;
}

// Broken bilingual files: a clear log line, the valid part played, never a crash.
TEST_F(PuzzleManagerBilingualTest, BadBilingualFiles) {
    struct Case {
        const char* name;
        std::string en;
        std::string es;
        Strings rounds;
        LogLevel level;
        std::string logged;
    };
    const std::string longWord = "hippopotamuses";  // 14 letters: no grid row holds it
    const Case cases[] = {
        {"different lengths",
         "dog\ncat\nsun",
         "perro\ngato",
         {"DOG>PERRO", "CAT>GATO"},
         LogLevel::Error,
         "'Bilingual/Easy/en' has 3 lines and 'Bilingual/Easy/es' 2; only the first 2"},
        {"empty line",
         "dog\n\nsun",
         "perro\ngato\nsol",
         {"DOG>PERRO", "SUN>SOL"},
         LogLevel::Warning,
         "'Bilingual/Easy/en' has an empty line 2"},
        {"too long word",
         "dog\n" + longWord + "\nsun",
         "perro\nhipopótamos\nsol",
         {"DOG>PERRO", "SUN>SOL"},
         LogLevel::Warning,
         "line 2 of 'Bilingual/Easy/en'"},
        {"too long text",
         "dog\nsun",
         "perro\n" + std::string(31, 'a'),
         {"DOG>PERRO"},
         LogLevel::Warning,
         "line 2 of 'Bilingual/Easy/en' and 'Bilingual/Easy/es'"},
        {"no file", "dog", "", {"none"}, LogLevel::Error, "'Bilingual/Easy/es' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exact count at the end is per case, so messages of earlier cases must be gone.
        _log.Clear();
        WriteAsset("Bilingual/Easy/en.txt", c.en);
        // An empty es text stands for a missing file, not for a file without content.
        if (c.es.empty()) {
            fs::remove(_folder.Path() / "assets/Bilingual/Easy/es.txt");
        } else {
            WriteAsset("Bilingual/Easy/es.txt", c.es);
        }
        auto& m = Make();
        m.Init("en", "es");
        // Asks for as many rounds as there are valid pairs; one more would already start the pair
        // over.
        EXPECT_EQ(Rounds(m, static_cast<int>(c.rounds.size())), c.rounds);
        // Exactly one message, even when several rounds are played from the same load.
        EXPECT_EQ(_log.Count(c.level, c.logged), 1);
    }
}

}  // namespace
