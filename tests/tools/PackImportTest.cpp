// The importer on tab-separated files with one fault each: that line is named with its fault and
// left out of the pack, and every other line makes it in, written as the game reads packs.
#include "tools/PackImporter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/storage/AssetLoader.h"
#include "puzzles/PuzzleFileLoader.h"

namespace WordPuzzles {
namespace {
namespace fs = std::filesystem;

// An assets folder with the keyboards the importer checks answers against.
class ImportFolder {
public:
    ImportFolder() {
        std::string pattern = (fs::temp_directory_path() / "pack_import_XXXXXX").string();
        // mkdtemp replaces the six X in place, which is why it gets a writable string, and creates
        // the folder it has named. Each ImportFolder so has a root of its own, and tests running
        // side by side cannot meet in one.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        _root = pattern;
        // There is no É or Í here, yet the tests expect CAFÉ and TÍO to pass, because the checker
        // folds keys and letters alike before it compares them. Ç stays off this keyboard even so,
        // and the OffKeyboard case rests on that.
        Write("assets/Puzzles/es/Keyboard.txt", "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ\n");
        Write("assets/Puzzles/tr/Keyboard.txt", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
        Write("assets/Puzzles/de/Keyboard.txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    }
    ~ImportFolder() {
        // With an error code a failed removal is dropped; thrown out of a destructor it would end
        // the whole test run.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    // Parent folders are made first because an ofstream does not create them. Binary mode keeps
    // line ends as given, and the temporary stream closes at the end of its statement, so the
    // content is on disk when the path is returned.
    fs::path Write(const std::string& path, const std::string& content) const {
        fs::create_directories((_root / path).parent_path());
        std::ofstream(_root / path, std::ios::binary) << content;
        return _root / path;
    }
    // A file that cannot be opened reads as an empty string, so a test has to check that the file
    // exists before it concludes anything from a text not being found.
    std::string Read(const std::string& path) const {
        std::ifstream in(_root / path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Assets() const { return _root / "assets"; }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

// The part of a PackProblem that the table compares: its item, here a line number counted from 1,
// and its rule. The message is left out, so its wording can change without touching the cases.
struct Found {
    int line;
    PackRule rule;
    bool operator==(const Found&) const = default;
};
// GoogleTest finds this overload through the namespace of Found, so it has to stay beside the
// type; without it a failed comparison would show raw bytes.
void PrintTo(const Found& f, std::ostream* os) {
    *os << "line " << f.line << " rule " << static_cast<int>(f.rule);
}

struct Case {
    const char* name;
    const char* language;
    // A std::string and not a plain pointer, since the ClueTooLong case builds its text at run
    // time.
    std::string tsv;
    std::vector<Found> expected;
    std::vector<std::string> answers;  // of the good lines, in order, as the pack holds them
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Each faulty line breaks one rule only, or the expected list would need a second entry.
// ABCDEFGHIJK, for one, has eleven letters that are all on the Spanish keyboard, so the length
// rule alone answers.
const Case kCases[] = {
    {"Clean", "es", "GATO\tMaúlla\tAnimales\nperro\tLadra\tAnimales\n", {}, {"GATO", "PERRO"}},
    {"HeaderCommentsBlankLinesCrLf",
     "es",
     "Puzzle\tClue\tCategory\r\n# family words\r\n\r\nabuela\tLa madre de mamá\tFamilia\r\n",
     {},
     {"ABUELA"}},
    {"ByteOrderMarkAndSpacesAroundFields",
     "es",
     "\xEF\xBB\xBF  sol \t Nos calienta \tCielo",
     {},
     {"SOL"}},
    {"DecomposedTextComesOutNfc", "es", "cafe\u0301\tBebida negra\tCosas", {}, {"CAFÉ"}},
    // Capitals by the language's rules: the Turkish i is İ, the German ß is SS.
    {"TurkishCapitals", "tr", "istanbul\tBoğazın iki yakası\tŞehirler", {}, {"İSTANBUL"}},
    {"GermanCapitals", "de", "straße\tDort fahren Autos\tStadt", {}, {"STRASSE"}},
    {"HeaderOnlyOnTheFirstLine",
     "es",
     "GATO\tMaúlla\tAnimales\npuzzle\tclue\tcategory",
     {},
     {"GATO", "PUZZLE"}},

    // Problems of the file format: the line is named and left out.
    {"TwoFields", "es", "GATO\tMaúlla\tAnimales\nPERRO\tLadra", {{2, PackRule::Fields}}, {"GATO"}},
    {"FourFields", "es", "GATO\tMaúlla\tAnimales\tExtra", {{1, PackRule::Fields}}, {}},
    {"SpacesInsteadOfTabs", "es", "GATO  Maúlla  Animales", {{1, PackRule::Fields}}, {}},
    {"EmptyClue",
     "es",
     "GATO\t \tAnimales\nPERRO\tLadra\tAnimales",
     {{1, PackRule::Empty}},
     {"PERRO"}},
    {"EmptyCategory", "es", "GATO\tMaúlla\t", {{1, PackRule::Empty}}, {}},
    {"NotUtf8",
     "es",
     "GATO\tMa\xFAlla\tAnimales\nPERRO\tLadra\tAnimales",
     {{1, PackRule::NotUtf8}},
     {"PERRO"}},

    // The pack checker's rules, by line.
    {"ClueGivesTheAnswer",
     "es",
     "PERRO\tLadra\tAnimales\ngato\tUn gato negro\tAnimales",
     {{2, PackRule::ClueHasAnswer}},
     {"PERRO"}},
    {"OffKeyboard", "es", "ÇA\tPista\tCosas", {{1, PackRule::OffKeyboard}}, {}},
    {"WordTooLong", "es", "ABCDEFGHIJK\tPista\tCosas", {{1, PackRule::WordTooLong}}, {}},
    {"DuplicateKeepsTheFirst",
     "es",
     "GATO\tMaúlla\tAnimales\ngato\tMaúlla\tMascotas",
     {{2, PackRule::Duplicate}},
     {"GATO"}},
    {"ClueTooLong",
     "es",
     "GATO\t" + std::string(201, 'a') + "\tCosas",
     {{1, PackRule::ClueTooLong}},
     {}},
};

class PackImportLines : public testing::TestWithParam<Case> {};

TEST_P(PackImportLines, NamesEachFaultyLineAndKeepsTheRest) {
    const ImportFolder folder;
    std::ostringstream out;
    PackImporter importer(folder.Assets(), out);
    // Import takes the text itself; "own.tsv" is only the label that has to come back in every
    // problem.
    const auto result = importer.Import(GetParam().tsv, GetParam().language, "own.tsv");

    // The lists are compared whole, so a missing problem, an extra one or a different order fails
    // the case.
    std::vector<Found> found;
    for (const PackProblem& p : result.problems) {
        EXPECT_EQ(p.file, "own.tsv");
        found.push_back({p.item, p.rule});
    }
    EXPECT_EQ(found, GetParam().expected) << out.str();
    std::vector<std::string> answers;
    for (const PackRecord& r : result.good)
        answers.push_back(r.puzzle);
    EXPECT_EQ(answers, GetParam().answers) << out.str();
}

// The case name becomes the end of the test name, so it must be unique in the table and made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Tsv, PackImportLines, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The written pack is what the game's own reader loads: texts, categories and indices.
TEST(PackImport, WritesAPackTheGameReads) {
    const ImportFolder folder;
    const auto input = folder.Write("own.tsv",
                                    "puzzle\tclue\tcategory\nabuela\tLa madre de mamá\tFamilia\n"
                                    "tío\tEl hermano de papá\tFamilia\n");
    std::ostringstream out;
    // The target lies under the root and not under assets, because the loader below is opened on
    // the root and looks for Puzzles/es there. Its folder is made beforehand, as Run answers a
    // missing one with exit code 2.
    const std::string target = (folder.Root() / "Puzzles/es/familia.json").string();
    fs::create_directories(fs::path(target).parent_path());
    ASSERT_EQ(PackImporter::Run(
                  {"--assets", folder.Assets().string(), "es", input.string(), target}, out),
              0)
        << out.str();

    const platform::AssetLoader packs(folder.Root());
    Language spanish;
    spanish.LanguageCode = "es";
    spanish.HasPuzzles = true;
    const auto records = PuzzleFileLoader::LoadPuzzleFile(packs, {spanish}, "familia", "es");
    // An ASSERT, because the lines below index both records and would read past the end of a
    // shorter list.
    ASSERT_EQ(records.size(), 2u) << out.str();
    EXPECT_EQ(records[0].Puzzle, "ABUELA");
    EXPECT_EQ(records[1].Puzzle, "TÍO");
    EXPECT_EQ(records[1].Clue, "El hermano de papá");
    EXPECT_EQ(records[1].Category, "Familia");
    EXPECT_EQ(records[1].Index, 1);
}

TEST(PackImport, WritesOnlyWhenCleanOrForced) {
    const ImportFolder folder;
    const auto input = folder.Write(
        "own.tsv", "LORO\tUn loro verde\tAnimales\nGATO\tMaúlla\tAnimales\nPERRO\tLadra\n");
    const std::string assets = folder.Assets().string();
    const std::string target = (folder.Root() / "own.json").string();
    std::ostringstream out;
    EXPECT_EQ(PackImporter::Run({"--assets", assets, "es", input.string(), target}, out), 1);
    EXPECT_FALSE(fs::exists(target)) << out.str();
    // Every problem by its line, in line order, whichever rule found it.
    const size_t first = out.str().find("own.tsv: line 1: Clue \"Un loro verde\" gives away");
    const size_t third = out.str().find("own.tsv: line 3: has 2 tab-separated fields");
    EXPECT_NE(first, std::string::npos) << out.str();
    EXPECT_NE(third, std::string::npos) << out.str();
    EXPECT_LT(first, third) << out.str();

    // Forcing writes the good lines but does not hide the problems: the exit code is still 1.
    EXPECT_EQ(PackImporter::Run({"--force", "--assets", assets, "es", input.string(), target}, out),
              1);
    ASSERT_TRUE(fs::exists(target)) << out.str();
    const std::string pack = folder.Read("own.json");
    EXPECT_NE(pack.find("\"GATO\""), std::string::npos) << pack;
    // Searched without quotes, so that the left-out lines may not show up in any field of the
    // pack.
    EXPECT_EQ(pack.find("PERRO"), std::string::npos) << pack;
    EXPECT_EQ(pack.find("LORO"), std::string::npos) << pack;
}

// Exit code 2 stands for wrong arguments or paths that cannot be used, 1 for problems in the
// content, and 0 for the help text.
TEST(PackImport, CommandLine) {
    const ImportFolder folder;
    const auto input = folder.Write("own.tsv", "GATO\tMaúlla\tAnimales\n");
    const std::string assets = folder.Assets().string();
    const std::string target = (folder.Root() / "own.json").string();
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--help"}, 0},
        {{}, 2},
        {{"es", input.string()}, 2},
        {{"--bogus", "es", input.string(), target}, 2},
        {{"--assets", assets, "es", (folder.Root() / "none.tsv").string(), target}, 2},
        {{"--assets", (folder.Root() / "nowhere").string(), "es", input.string(), target}, 2},
        // A language without a keyboard cannot be played: nothing is written, even forced.
        {{"--force", "--assets", assets, "xx", input.string(), target}, 1},
        {{"--assets", assets, "es", input.string(), (folder.Root() / "no/such/dir.json").string()},
         2},
    };
    for (const auto& [args, code] : cases) {
        std::ostringstream out;
        EXPECT_EQ(PackImporter::Run(args, out), code)
            << (args.empty() ? "(no arguments)" : args.front()) << "\n"
            << out.str();
    }
    // One check after the loop is enough, since the cases share one folder and none of them may
    // write the target.
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace WordPuzzles
