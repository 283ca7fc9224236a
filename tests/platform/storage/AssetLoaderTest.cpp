/*
 * Checks how an AssetLoader turns a name without an extension into the text of a file, and how
 * FindRoot picks the folder that the names are relative to. The loading tests fill a temporary
 * folder with small files and compare the text or the logged error. The FindRoot tests lay out an
 * installed game and remove the candidate folders one by one. They also change the process's
 * working folder, since that is one of the places searched.
 */
#include "platform/storage/AssetLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetLoader;
using platform::LogCapture;
using platform::LogLevel;
using platform::testing::TempFolder;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(AssetLoaderTest, TriesJsonThenTxtThenNoExtension) {
    struct Case {
        std::vector<const char*> present;
        std::optional<std::string> expected;
    } const cases[] = {
        {{".json", ".txt", ""}, ".json"},
        {{".txt", ""}, ".txt"},
        {{""}, ""},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        for (const char* extension : c.present) {
            // Each file contains its own extension, so the text that comes back tells which file
            // was read. The file without an extension is empty and must load as "", which is not
            // the same as nullopt for a missing one.
            Write(temp.Path() / "Puzzles" / "en" / (std::string("Keyboard") + extension),
                  extension);
        }
        // A folder with the bare name is not an asset.
        if (c.present.empty()) fs::create_directories(temp.Path() / "Puzzles" / "en" / "Keyboard");
        AssetLoader assets(temp.Path());
        EXPECT_EQ(assets.LoadText("Puzzles/en/Keyboard"), c.expected) << c.present.size();
    }
}

TEST(AssetLoaderTest, DropsAByteOrderMarkButKeepsTheText) {
    TempFolder temp;
    // The three bytes EF BB BF are the UTF-8 byte order mark and are dropped. Plain.txt has only
    // the first two, which are no mark and must stay.
    Write(temp.Path() / "Puzzles" / "es" / "Keyboard.txt",
          "\xEF\xBB\xBF"
          "ABCÑ\n");
    Write(temp.Path() / "Plain.txt",
          "\xEF\xBB"
          "not a mark");
    AssetLoader assets(temp.Path());
    EXPECT_EQ(assets.LoadText("Puzzles/es/Keyboard"), "ABCÑ\n");
    EXPECT_EQ(assets.LoadText("Plain"),
              "\xEF\xBB"
              "not a mark");
}

TEST(AssetLoaderTest, RefusesPathsOutsideTheAssetsAndAnEmptyRoot) {
    TempFolder temp;
    Write(temp.Path() / "secret.txt", "outside");
    Write(temp.Path() / "assets" / "ok.txt", "inside");
    AssetLoader assets(temp.Path() / "assets");
    // The names climb out directly, climb out by way of a subfolder, start at the file system's
    // root, or are empty. Each must log one error that quotes the name, so the bad name can be
    // found in the log.
    for (const char* path : {"../secret", "Puzzles/../../secret", "/etc/passwd", ""}) {
        LogCapture log;
        EXPECT_EQ(assets.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"") + path + "\""), 1) << path;
    }
    // Without an assets folder, a name must not be looked up in the current folder.
    LogCapture log;
    EXPECT_EQ(AssetLoader(fs::path()).LoadText("ok"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, "no assets folder"), 1);
    // The same loader still serves a good name after the refusals, so those came from the names
    // and not from a loader that finds nothing.
    EXPECT_EQ(assets.LoadText("ok"), "inside");
}

// An installed tree: <prefix>/bin/hangman, maybe with assets beside it, under the prefix's
// share folder, or in the folder the game is started from.
class AssetRootTest : public ::testing::Test {
protected:
    // _cwd is read before the move to Work(), so the destructor can go back to where the test run
    // started.
    AssetRootTest() : _cwd(fs::current_path()) {
        fs::create_directories(Bin());
        fs::create_directories(Work());
        fs::current_path(Work());
    }
    // The destructor's body runs before the members are destroyed, so the process has left the
    // temporary folder before _temp goes.
    ~AssetRootTest() override { fs::current_path(_cwd); }

    fs::path Prefix() const { return _temp.Path() / "prefix"; }
    fs::path Bin() const { return Prefix() / "bin"; }
    fs::path Work() const { return _temp.Path() / "work"; }
    std::string Argv0() const { return (Bin() / "hangman").string(); }

    TempFolder _temp;
    fs::path _cwd;
};

TEST_F(AssetRootTest, BesideTheExecutableThenUnderThePrefixThenTheCurrentFolder) {
    const fs::path beside = Bin() / "assets";
    const fs::path shared = Prefix() / "share" / "hangman" / "assets";
    const fs::path current = Work() / "assets";
    for (const auto& folder : {beside, shared, current})
        fs::create_directories(folder);

    // All three candidates exist at first. Removing the winner each time shows which one comes
    // next.
    EXPECT_EQ(AssetLoader::FindRoot(Argv0()), beside);
    fs::remove(beside);
    EXPECT_EQ(AssetLoader::FindRoot(Argv0()), shared);
    fs::remove(shared);
    EXPECT_EQ(AssetLoader::FindRoot(Argv0()), current);
    // A relative argv0 is taken from the folder the game was started in.
    fs::create_directories(Work() / "bin" / "assets");
    // Work()/assets still exists here, so this also shows that the folder beside the executable
    // wins over the one in the current folder.
    EXPECT_EQ(AssetLoader::FindRoot("./bin/hangman"), Work() / "bin" / "assets");
}

TEST_F(AssetRootTest, EmptyWhenThereAreNoAssetsAnywhere) {
    // Only a game installed on this machine could still supply one.
    const fs::path found = AssetLoader::FindRoot(Argv0());
    // A folder found elsewhere on the machine is accepted; one under the temporary folder is not,
    // because this test created no assets there.
    EXPECT_TRUE(found.empty() || !found.string().starts_with(_temp.Path().string())) << found;
}

}  // namespace
