// The player's own packs: what the game keeps of a pack written by hand or by pack_import, and
// that a broken one says so in one line naming the file and never takes the others down.
#include "puzzles/UserPackReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace {

using WordPuzzles::PuzzleElement;
using WordPuzzles::UserPackReader;

// Checks the reader at two levels. The table of cases feeds JSON text straight to ReadPack and
// compares the puzzles kept and the lines logged; the folder tests write real files under a
// temporary folder and go through Load and Signature. Record and Pack build the JSON for both. A
// LogCapture has to be alive before the reader is called, since the log lines are part of what is
// checked.
const std::string kSpanish = "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ";
const std::string kTurkish = "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";

// The texts are pasted in without escaping, so a bare quote would break the JSON, while a caller
// can pass an escape on purpose: "\\t" in C++ reaches the parser as \t and becomes a tab.
std::string Record(const std::string& puzzle, const std::string& clue,
                   const std::string& category = "Familia") {
    return "{\"Puzzle\":\"" + puzzle + "\",\"Clue\":\"" + clue + "\",\"Category\":\"" + category +
           "\"}";
}
std::string Pack(const std::vector<std::string>& records) {
    std::string out = "[";
    // A comma is added once something follows the opening bracket, so an empty list gives "[]" and
    // not a stray comma.
    for (const std::string& r : records)
        out += (out.size() > 1 ? "," : "") + r;
    return out + "]";
}

struct Case {
    const char* name;
    std::string json;
    std::vector<std::string> answers;  // the puzzles kept, in order
    int logLines;                      // lines naming the pack
    const char* language = "es";
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Names become test names, so they must be unique and hold no spaces. In most rejection rows PERRO
// follows the bad record, which shows that reading goes on after it. WordTooLong has 11 letters;
// PuzzleTooLong has words of 10, 10 and 9 letters, 31 characters with its two spaces, so that its
// total length is what counts. An overlong clue is cut and its record kept, yet that is still
// logged once.
const Case kCases[] = {
    {"Clean",
     Pack({Record("ABUELA", "La madre de mamá"), Record("TÍO", "Hermano de papá")}),
     {"ABUELA", "TÍO"},
     0},
    {"SmallLettersAndDecomposedTextsAsTheGridShowsThem",
     Pack({Record(" cafe\u0301 ", "Bebida")}),
     {"CAFÉ"},
     0},
    {"TurkishCapitals",
     Pack({Record("istanbul", "Boğazın iki yakası", "Şehirler")}),
     {"İSTANBUL"},
     0,
     "tr"},
    {"DigitsAndPunctuationNeedNoKey", Pack({Record("R2-D2, ¡YA!", "Robot")}), {"R2-D2, ¡YA!"}, 0},

    // Nothing of a file that is not a bare array of records.
    {"NotJson", "[{\"Puzzle\":", {}, 1},
    {"WrappedArray", "{\"Items\":" + Pack({Record("GATO", "Maúlla")}) + "}", {}, 1},
    {"NestedTooDeep", "[" + std::string(100000, '[') + std::string(100000, ']') + "]", {}, 1},
    {"Empty", "", {}, 1},

    // The valid part of a pack: each record the game cannot play is left out.
    {"NoCategory", Pack({Record("GATO", "Maúlla", ""), Record("PERRO", "Ladra")}), {"PERRO"}, 1},
    {"EmptyClue", Pack({Record("GATO", " "), Record("PERRO", "Ladra")}), {"PERRO"}, 1},
    {"EmptyPuzzle", Pack({Record("", "Nada"), Record("PERRO", "Ladra")}), {"PERRO"}, 1},
    {"WordTooLong", Pack({Record("ABCDEFGHIJK", "Once"), Record("PERRO", "Ladra")}), {"PERRO"}, 1},
    {"PuzzleTooLong",
     Pack({Record("ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHI", "Largo"), Record("PERRO", "Ladra")}),
     {"PERRO"},
     1},
    {"LetterOffTheKeyboard",
     Pack({Record("ÇA", "Francés"), Record("PERRO", "Ladra")}),
     {"PERRO"},
     1},
    {"DoubledSpace", Pack({Record("GATO  NEGRO", "Dos"), Record("PERRO", "Ladra")}), {"PERRO"}, 1},
    {"OtherSpace", Pack({Record("GATO\\tNEGRO", "Tab"), Record("PERRO", "Ladra")}), {"PERRO"}, 1},
    {"LongClueIsCut", Pack({Record("GATO", std::string(250, 'a'))}), {"GATO"}, 1},
};

class UserPackRead : public testing::TestWithParam<Case> {};

TEST_P(UserPackRead, KeepsThePlayablePartAndSaysSoOnce) {
    const Case& c = GetParam();
    platform::LogCapture log;
    // The path is only the label expected in the log: nothing is read from disk, so the Turkish
    // case can use it too.
    const auto records = UserPackReader::ReadPack(
        c.json, c.language, c.language == std::string("tr") ? kTurkish : kSpanish,
        "packs/es/mine.json");
    std::vector<std::string> answers;
    for (const PuzzleElement& p : records) {
        answers.push_back(p.Puzzle);
        // size() counts bytes, not letters, so an accented letter in UTF-8 uses up two of the 200.
        EXPECT_LE(p.Clue.size(), 200u);
    }
    EXPECT_EQ(answers, c.answers);
    int naming = 0;
    for (const auto& line : log.Lines())
        naming += line.text.find("'packs/es/mine.json'") != std::string::npos;
    EXPECT_EQ(naming, c.logLines);
    // Together with the count above, this shows that no line was logged without naming the pack.
    EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines);
}

INSTANTIATE_TEST_SUITE_P(Packs, UserPackRead, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class UserPackFolder : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        const auto path = folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the bytes as given on every platform. The stream is a temporary,
        // closed at the end of this statement, so the reader called next finds the whole text.
        // Writing to an existing name replaces its content.
        std::ofstream(path, std::ios::binary) << text;
    }
    platform::testing::TempFolder folder;
};

TEST_F(UserPackFolder, ReadsEveryPackOfTheLanguageByNameAndSkipsTheBrokenOne) {
    // Written before a.json although it is expected second, so the result can only come in this
    // order if Load sorts by name.
    Write("packs/es/b.json", Pack({Record("PERRO", "Ladra")}));
    Write("packs/es/a.json", Pack({Record("GATO", "Maúlla")}));
    Write("packs/es/c.json", "not a pack");
    Write("packs/es/notes.txt", Pack({Record("SOL", "Calienta")}));
    Write("packs/en/d.json", Pack({Record("CAT", "Purrs")}));
    // A folder whose name ends in .json must be passed over without a log line, like notes.txt;
    // the one line expected below belongs to c.json.
    std::filesystem::create_directories(folder.Path() / "packs/es/folder.json");
    const platform::DataFolder data(folder.Path());
    platform::LogCapture log;
    const auto records = UserPackReader::Load(data, "ES", kSpanish);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Puzzle, "GATO");
    EXPECT_EQ(records[1].Puzzle, "PERRO");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("'packs/es/c.json'"), std::string::npos);
}

TEST_F(UserPackFolder, NoFolderOrAStrangeLanguageCodeGivesNothing) {
    // Lies directly in packs, where an empty code or "../packs" would lead if it were joined to
    // the path unchecked; GATO would then be returned.
    Write("packs/x.json", Pack({Record("GATO", "Maúlla")}));
    const platform::DataFolder data(folder.Path());
    platform::LogCapture log;
    for (const char* code : {"es", "", "..", "../packs", "es/../.."})
        EXPECT_TRUE(UserPackReader::Load(data, code, kSpanish).empty()) << code;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserPackFolder, TheSignatureChangesWithThePacks) {
    const platform::DataFolder data(folder.Path());
    const std::string none = UserPackReader::Signature(data, "es");
    Write("packs/es/a.json", Pack({Record("GATO", "Maúlla")}));
    const std::string one = UserPackReader::Signature(data, "es");
    EXPECT_NE(one, none);
    // Same file name, one more record: the signature has to depend on more than the list of names.
    Write("packs/es/a.json", Pack({Record("GATO", "Maúlla"), Record("PERRO", "Ladra")}));
    EXPECT_NE(UserPackReader::Signature(data, "es"), one);
    // Neither write touched English, and a language without packs gives the same signature
    // whatever its code.
    EXPECT_EQ(UserPackReader::Signature(data, "en"), none);
}

}  // namespace
