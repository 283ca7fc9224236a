// The pack checker on small packs with one fault each: exactly that fault, and nothing else, must
// be reported. A checker that passes a broken pack ships it.
#include "tools/PackChecker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace WordPuzzles {
namespace {
namespace fs = std::filesystem;

using Files = std::map<std::string, std::optional<std::string>>;  // nullopt removes the file

// A puzzle file from {Puzzle, Clue, Category} triples.
std::string Records(const std::vector<std::vector<std::string>>& records) {
    // The ordered kind keeps Puzzle, Clue and Category in the order written here, and at() throws
    // if a triple is short, so a mistake in a case fails loudly.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& r : records)
        array.push_back({{"Puzzle", r.at(0)}, {"Clue", r.at(1)}, {"Category", r.at(2)}});
    // dump() throws on text that is not valid UTF-8, so a case about broken bytes would have to
    // write its file as a raw string.
    return array.dump();
}

// A clean Spanish pack; each case changes or removes some of its files.
const Files kGoodPack = {
    {"Puzzles/es/Keyboard.txt", "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ\n"},
    {"Puzzles/es/puzzles.json", Records({{"GATO", "Maúlla", "Animales"}})},
    {"Bilingual/Easy/en.txt", "CAT\nDOG\n"},
    {"Bilingual/Easy/es.txt", "GATO\nPERRO\n"},
};

// The path the file is written to, with its extension; a case that uses it as a key replaces the
// good pack's puzzles.
const std::string kPuzzles = "Puzzles/es/puzzles.json";
// The same file as the checker names it in its problems, without the extension.
const std::string kFile = "Puzzles/es/puzzles";

// The part of a reported problem that the cases compare. The item is -1 when the fault belongs to
// a whole file or folder. Puzzle records count from 0 but bilingual lines from 1: in
// "GATO\n\nVACA" the empty line is item 2.
struct Found {
    std::string file;
    int item;
    PackRule rule;
    // Lets whole vectors of findings be compared in one go, so a missing, extra or misplaced
    // finding fails the case.
    bool operator==(const Found&) const = default;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Found. The rule is
// printed as its number in PackRule.
void PrintTo(const Found& f, std::ostream* os) {
    *os << f.file << " #" << f.item << " rule " << static_cast<int>(f.rule);
}

// One row of the table: the changes laid over kGoodPack and the findings they must lead to, in the
// order the checker reports them. An empty list of findings means the pack must pass.
struct Case {
    const char* name;
    Files files;
    std::vector<Found> expected;
    // Small packs stand in for the general pack, so the category size is checked only where a
    // case is about it.
    size_t minCategory = 1;
};

// `count` records of one category, answers and clues all different.
std::string Category(const std::string& name, int count, const std::string& word = "GATO") {
    std::vector<std::vector<std::string>> records;
    // The suffix is 'A' + i, so a count of 20 gives GATO A to GATO T, with clues Pista 0 to Pista
    // 19. Counts above 26 would run past Z into symbols.
    for (int i = 0; i < count; ++i)
        records.push_back({word + " " + std::string(1, static_cast<char>('A' + i)),
                           "Pista " + std::to_string(i), name});
    return Records(records);
}

// Without this GoogleTest would show a failing parameter as raw bytes, since Case has no stream
// operator.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Writes a pack to a fresh temporary folder and deletes it when the object goes, so it must
// outlive the checks that read it.
class PackFolder {
public:
    explicit PackFolder(const Files& changes) {
        // mkdtemp fills in the six X characters in place, so the pattern has to be a writable
        // string that ends with them; afterwards it holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "pack_check_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        _root = pattern;
        // The changes go onto a copy, so one case cannot alter the good pack for the next.
        Files files = kGoodPack;
        // Assigning covers both uses: a known path gets new content, and an unknown one adds a
        // file.
        for (const auto& [path, content] : changes)
            files[path] = content;
        for (const auto& [path, content] : files) {
            // A nullopt entry stays in the map but is never written, which is how a case removes a
            // file of the good pack.
            if (!content) continue;
            fs::create_directories((_root / path).parent_path());
            // Binary mode keeps line ends exactly as the case wrote them; the CRLF case depends on
            // it.
            std::ofstream(_root / path, std::ios::binary) << *content;
        }
    }
    ~PackFolder() {
        // The error code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

// Built at start-up from kPuzzles, kFile, Records and Category, so those constants must stay above
// it: within one source file, globals are initialised in order of declaration. The length cases
// sit on either side of each limit. Words may have 10 characters and fail at 11, whole puzzles 30
// and fail at 31, spaces included (10 + 1 + 10 + 1 + 8 = 30), and clues 200 and fail at 201.
const Case kCases[] = {
    // Clean packs: the folding rule, punctuation, digits and the exact limits all pass.
    {"Clean", {}, {}},
    {"AccentsFoldOntoKeys", {{kPuzzles, Records({{"CAFÉ ÑANDÚ", "Pista", "Cosas"}})}}, {}},
    {"PunctuationAndDigits", {{kPuzzles, Records({{"R2-D2, ¡YA!", "Pista", "Cosas"}})}}, {}},
    {"LimitsCountCharactersNotBytes",
     {{kPuzzles, Records({{"ÁÉÍÓÚÁÉÍÓÚ ÁÉÍÓÚÁÉÍÓÚ ABCDEFGH", "Pista", "Cosas"}})}},
     {}},
    {"ClueAtTheLimit",
     {{kPuzzles, Records({{"GATO",
                           [] {
                               // The string constructor that repeats a character takes a single
                               // char, and é is two bytes in UTF-8, so the clue is built in a
                               // loop.
                               std::string clue;
                               // 200 letters make 400 bytes, so a checker that counted bytes would
                               // wrongly reject this clue.
                               for (int i = 0; i < 200; ++i)
                                   clue += "é";
                               return clue;
                           }(),
                           "Cosas"}})}},
     {}},
    {"SamePuzzleOtherClue",
     {{kPuzzles, Records({{"GATO", "Uno", "Cosas"}, {"GATO", "Otro", "Cosas"}})}},
     {}},
    {"BilingualNullAndCrLf",
     {{"Bilingual/Easy/en.txt", "CAT\r\nDOG\r\n"}, {"Bilingual/Easy/es.txt", "GATO\r\nnull\r\n"}},
     {}},

    // Files the game cannot read as puzzles.
    {"NotJson", {{kPuzzles, "[{\"Puzzle\":"}}, {{kFile, -1, PackRule::NotArray}}},
    {"WrappedArray",
     {{kPuzzles, "{\"Items\":" + Records({{"GATO", "Pista", "Cosas"}}) + "}"}},
     {{kFile, -1, PackRule::NotArray}}},
    {"NestedTooDeep",
     {{kPuzzles, "[" + std::string(100000, '[') + std::string(100000, ']') + "]"}},
     {{kFile, -1, PackRule::NotArray}}},
    {"RecordNotObject", {{kPuzzles, "[\"GATO\"]"}}, {{kFile, -1, PackRule::NotArray}}},
    {"EmptyArray", {{kPuzzles, "[]"}}, {{kFile, -1, PackRule::NoRecords}}},
    {"NoPuzzleFiles", {{kPuzzles, std::nullopt}}, {{"Puzzles/es", -1, PackRule::NoRecords}}},
    {"NoKeyboard",
     {{"Puzzles/es/Keyboard.txt", std::nullopt}},
     {{"Puzzles/es/Keyboard", -1, PackRule::NoKeyboard}}},
    {"FolderNotLowerCase",
     {{"Puzzles/EN/puzzles.json", Records({{"CAT", "Pet", "Animals"}})}},
     {{"Puzzles/EN", -1, PackRule::FolderName}}},

    // One bad record, after a good one, so the index is checked too.
    {"EmptyPuzzle",
     {{kPuzzles, Records({{"GATO", "Pista", "Cosas"}, {" \t", "Pista", "Cosas"}})}},
     {{kFile, 1, PackRule::Empty}}},
    {"MissingClue", {{kPuzzles, R"([{"Puzzle":"GATO"}])"}}, {{kFile, 0, PackRule::Empty}}},
    {"MistypedPuzzle",
     {{kPuzzles, R"([{"Puzzle":5,"Clue":"Pista"}])"}},
     {{kFile, 0, PackRule::FieldType}}},
    {"HugeUnsignedIndex",
     {{kPuzzles, R"([{"Puzzle":"GATO","Clue":"Pista","Index":18446744073709551611}])"}},
     {{kFile, 0, PackRule::FieldType}}},
    {"ClueTooLong",
     {{kPuzzles, Records({{"GATO", "Pista", "Cosas"}, {"PERRO", std::string(201, 'a'), "Cosas"}})}},
     {{kFile, 1, PackRule::ClueTooLong}}},
    {"WordTooLong",
     {{kPuzzles, Records({{"ABCDEFGHIJK", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::WordTooLong}}},
    {"PuzzleTooLong",
     {{kPuzzles, Records({{"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHI", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::TooLong}}},
    {"LeadingSpace",
     {{kPuzzles, Records({{" GATO", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::Spacing}}},
    {"DoubleSpace",
     {{kPuzzles, Records({{"GATO  PERRO", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::Spacing}}},
    {"NoBreakSpace",
     {{kPuzzles, Records({{"GATO\u00A0PERRO", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::Spacing}}},
    {"Duplicate",
     {{kPuzzles, Records({{"GATO", "Pista", "Cosas"}, {"GATO", "Pista", "Otras"}})}},
     {{kFile, 1, PackRule::Duplicate}}},
    {"PuzzleNotNfc",
     {{kPuzzles, Records({{"CAFE\u0301", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::NotNfc}}},
    {"CategoryNotNfc",
     {{kPuzzles, Records({{"CAFÉ", "Pista", "Cafe\u0301s"}})}},
     {{kFile, 0, PackRule::NotNfc}}},
    {"LetterOffKeyboard",
     {{kPuzzles, Records({{"ÇA", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::OffKeyboard}}},
    {"SymbolOffKeyboard",
     {{kPuzzles, Records({{"A+B", "Pista", "Cosas"}})}},
     {{kFile, 0, PackRule::OffKeyboard}}},

    // Bilingual lists: lines pair up by number and are played as puzzles.
    {"BilingualCounts",
     {{"Bilingual/Easy/es.txt", "GATO\n"}},
     {{"Bilingual/Easy", -1, PackRule::LineCount}}},
    {"BilingualEmptyLine",
     {{"Bilingual/Easy/en.txt", "CAT\nDOG\nCOW"}, {"Bilingual/Easy/es.txt", "GATO\n\nVACA"}},
     {{"Bilingual/Easy/es", 2, PackRule::Empty}}},
    {"BilingualWordTooLong",
     {{"Bilingual/Easy/es.txt", "GATO\nhipopótamos"}},
     {{"Bilingual/Easy/es", 2, PackRule::WordTooLong}}},
    {"BilingualNotNfc",
     {{"Bilingual/Easy/es.txt", "GATO\nCAFE\u0301"}},
     {{"Bilingual/Easy/es", 2, PackRule::NotNfc}}},
    {"BilingualOffKeyboard",
     {{"Bilingual/Easy/es.txt", "GATO\nÇA"}},
     {{"Bilingual/Easy/es", 2, PackRule::OffKeyboard}}},

    // A clue must not give its answer away, folded as the game folds letters.
    {"ClueHasAnswer",
     {{kPuzzles, Records({{"GATO", "Pista", "Cosas"}, {"PERRO", "Un perro", "Cosas"}})}},
     {{kFile, 1, PackRule::ClueHasAnswer}}},
    {"ClueHasAnswerFolded",
     {{kPuzzles, Records({{"CAFÉ", "Se toma: cafe solo", "Cosas"}})}},
     {{kFile, 0, PackRule::ClueHasAnswer}}},
    {"ClueHasAnswerInsideAWord",
     {{kPuzzles, Records({{"GATO", "Los gatos maúllan", "Cosas"}})}},
     {{kFile, 0, PackRule::ClueHasAnswer}}},
    {"ClueHasOneWordOfTheAnswer",
     {{kPuzzles, Records({{"GATO MONTÉS", "Felino del monte, MONTÉS", "Cosas"}})}},
     {{kFile, 0, PackRule::ClueHasAnswer}}},
    {"ClueHasShortAnswerAsAWord",
     {{kPuzzles, Records({{"YA", "¡Ya voy!", "Cosas"}})}},
     {{kFile, 0, PackRule::ClueHasAnswer}}},
    {"ShortWordsInsideOtherWordsPass",
     {{kPuzzles, Records({{"EL AS", "La carta más alta", "Cosas"}, {"YA", "Mayas", "Cosas"}})}},
     {}},
    // In Turkish I is the capital of ı, and ı and i are two letters: KIL (a hair) is not kil.
    {"ClueHasAnswerInTurkishFolding",
     {{"Puzzles/tr/Keyboard.txt", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ"},
      {"Puzzles/tr/puzzles.json",
       Records({{"IŞIK", "Işık saçar", "Şeyler"}, {"KIL", "Saç teli, kil değil", "Şeyler"}})}},
     {{"Puzzles/tr/puzzles", 0, PackRule::ClueHasAnswer}}},

    // One answer for the packs of one language; a file may repeat its own under another clue.
    {"AnswerInTwoPacks",
     {{"Puzzles/es/levels.json", Records({{"CAFE", "Bebida", "Cosas"}})},
      {kPuzzles, Records({{"GATO", "Pista", "Cosas"}, {"CAFÉ", "Otra bebida", "Cosas"}})}},
     {{kFile, 1, PackRule::RepeatedAnswer}}},
    {"SameAnswerInAnotherLanguage",
     {{"Puzzles/pt/Keyboard.txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"Puzzles/pt/puzzles.json", Records({{"GATO", "Mia", "Bichos"}})}},
     {}},

    // The general pack's categories are rows of the list: each needs enough puzzles.
    {"SmallCategory",
     {{kPuzzles, Category("Animales", 19)}},
     {{kFile, 0, PackRule::SmallCategory}},
     20},
    {"CategoryAtTheMinimum", {{kPuzzles, Category("Animales", 20)}}, {}, 20},
    {"SmallCategoryOutsideTheGeneralPack",
     {{"Puzzles/es/levels.json", Category("Pocos", 2, "PERRO")},
      {kPuzzles, Category("Animales", 20)}},
     {},
     20},

    {"BilingualNullInAnyCase",
     {{"Bilingual/Easy/en.txt", "CAT\nNULL"}, {"Bilingual/Easy/es.txt", "Null\nPERRO"}},
     {}},
};

// Carries one row of kCases into each test; the pack is built in the test body, so every case gets
// its own folder.
class PackCheckRule : public testing::TestWithParam<Case> {};

TEST_P(PackCheckRule, ReportsExactlyTheFault) {
    const PackFolder pack(GetParam().files);
    std::ostringstream out;
    // The checker writes its report to out, which is kept to explain a failure. The minimum
    // category size comes from the case, because most of these packs hold only a record or two.
    PackChecker checker(pack.Root(), out, {.minCategoryPuzzles = GetParam().minCategory});
    // An empty list names no language, so all of the pack is checked; the Turkish case relies on
    // this, as its fault lies outside the Spanish folder.
    const size_t count = checker.Check({});

    std::vector<Found> found;
    // Only the file, the item and the rule are copied; the wording of messages is left to
    // PrintsProblemsAndSummaries.
    for (const PackProblem& p : checker.Problems())
        found.push_back({p.file, p.item, p.rule});
    EXPECT_EQ(found, GetParam().expected) << out.str();
    // The returned count must agree with the list, since a caller may look at only one of them.
    EXPECT_EQ(count, found.size());
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Packs, PackCheckRule, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackCheck, PrintsProblemsAndSummaries) {
    const PackFolder pack(
        Files{{kPuzzles, Records({{"GATO", "Pista", "Cosas"}, {"GATO", "Pista", "Cosas"}})}});
    std::ostringstream out;
    // The folder is the first argument, and one problem is enough for exit code 1. The minimum of
    // 1 keeps the small category from adding a second problem.
    EXPECT_EQ(PackChecker::Run({pack.Root().string()}, out, {.minCategoryPuzzles = 1}), 1);
    const std::string report = out.str();
    // The good keyboard has rows of 14 and 13 letters, 27 keys in all; the line ends are not
    // counted.
    EXPECT_NE(report.find("Puzzles/es/Keyboard: 27 keys, ok\n"), std::string::npos) << report;
    // Both literals join into one string, so the problem must be printed directly before its
    // file's summary. The second record is the one blamed, and the message points back to record
    // 0. The singular and plural forms are part of the match.
    EXPECT_NE(report.find("Puzzles/es/puzzles: record 1: \"GATO\" with the same Clue is record 0\n"
                          "Puzzles/es/puzzles: 2 puzzles, 1 category, 1 problem\n"),
              std::string::npos)
        << report;
    // The list ends in a newline, which must not count as a third, empty line.
    EXPECT_NE(report.find("Bilingual/Easy/es: 2 lines, ok\n"), std::string::npos) << report;
    EXPECT_NE(report.find("pack_check: 1 problem\n"), std::string::npos) << report;
}

TEST(PackCheck, ExitCodes) {
    const PackFolder good(Files{});
    const PackFolder bad(Files{{kPuzzles, "[]"}});
    // Each row is an argument list and its exit code: 2 when no folder is given, 0 when the pack
    // passes and 1 when it has faults, the folder does not exist or the language has no pack. The
    // language is matched in either case, as "ES" finds the folder es.
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{good.Root().string()}, 0},
        {{good.Root().string(), "ES"}, 0},
        {{good.Root().string(), "fr"}, 1},
        {{bad.Root().string()}, 1},
        {{(good.Root() / "nowhere").string()}, 1},
        {{HANGMAN_ASSETS_DIR}, 0},
    };
    // The last row runs on the folder HANGMAN_ASSETS_DIR names, so a fault in those files fails
    // this test as well.
    for (const auto& [args, code] : cases) {
        // A new stream for each row, so a failure prints the report of that run alone.
        std::ostringstream out;
        // The good pack's only category holds one puzzle, so a larger minimum would turn its
        // expected 0 into 1.
        EXPECT_EQ(PackChecker::Run(args, out, {.minCategoryPuzzles = 1}), code)
            << (args.empty() ? "(no arguments)" : args.back()) << "\n"
            << out.str();
    }
}

}  // namespace
}  // namespace WordPuzzles
