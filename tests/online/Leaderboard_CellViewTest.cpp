// One row of the leaderboard: which platform icon and disc colour a record's platform gets, and
// what a recycled row shows after SetData (every part rewritten, numbers in the interface
// language, the marker only on the player's own row).
#include "online/Leaderboard_CellView.h"

#include <gtest/gtest.h>

#include <string>

#include "app/LocalServices.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/LeaderboardRow.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

// One expected look: the index into the row's platform icons, and the disc colour as red, green
// and blue in hexadecimal.
struct PlatformCase {
    const char* platformName;
    int icon;
    uint32_t color;
};

// Names are matched whole and by case. IPhonePlayer gets icon 1 on black and Android gets icon 2
// on white, while near misses such as android and iPhone fall back to icon 0 on white, the look
// Linux has.
TEST(Leaderboard_CellView, APlatformGetsItsIconAndDiscColour) {
    const PlatformCase cases[] = {
        {"Linux", 0, 0xffffff},   {"IPhonePlayer", 1, 0x000000},
        {"Android", 2, 0xffffff}, {"WindowsPlayer", 0, 0xffffff},
        {"", 0, 0xffffff},        {"android", 0, 0xffffff},
        {"iPhone", 0, 0xffffff},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.platformName);
        const auto look = Leaderboard_CellView::LookFor(c.platformName);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.color, platform::Color::Hex(c.color));
    }
}

// Builds a real row with the scene's own builder, so the tests also depend on the part names and
// components which that builder creates.
class CellViewRow : public ::testing::Test {
protected:
    CellViewRow() : local(data.Path(), assets.Path()), engine(local.Services()) {
        row = &engine.CreateScene("Main").Root().CreateChild("Row");
        scene::BuildLeaderboardRow(*row);
        cell = row->GetComponent<Leaderboard_CellView>();
        engine.RunFor(0.05);
    }
    // Both lookups are dereferenced unchecked, so the name must be that of an existing child with
    // a label.
    std::string Text(const char* part) {
        return row->Find(part)->GetComponent<platform::Label>()->Text();
    }
    bool IconShown(int i) { return cell->platformIcons[static_cast<size_t>(i)]->ActiveSelf(); }

    // The order matters: the services are built from the folder paths and the engine from the
    // services, and destruction runs the other way round.
    platform::testing::TempFolder data, assets;
    platform::LocalServices local;
    platform::Engine engine;
    platform::SceneObject* row = nullptr;
    Leaderboard_CellView* cell = nullptr;
};

TEST_F(CellViewRow, ARecycledRowShowsOnlyTheNewRecord) {
    // The last field is the position counted from zero, so 0 is shown as rank 1, and 41 in the
    // second record as rank 42.
    TopScore own{"me", "Zoë \"Z\"", "German", "IPhonePlayer", 12345, "date", 0};
    cell->SetData(own, "me");
    EXPECT_EQ(Text("Rank"), "1");
    EXPECT_EQ(Text("Name"), "Zoë \"Z\"");
    EXPECT_EQ(Text("Language"), "German");
    EXPECT_EQ(Text("Score"), "12,345");
    EXPECT_TRUE(cell->ownMarker->ActiveSelf());
    EXPECT_TRUE(IconShown(1));
    EXPECT_FALSE(IconShown(0));
    EXPECT_EQ(cell->platformIcon->color, platform::Color::Hex(0x000000));

    // The same cell is filled again with nothing reset in between, so the old marker and the old
    // icon have to be switched off by SetData itself.
    TopScore other{"you", "Bo", "English", "Android", 7, "date", 41};
    cell->SetData(other, "me");
    EXPECT_EQ(Text("Rank"), "42");
    EXPECT_EQ(Text("Name"), "Bo");
    EXPECT_EQ(Text("Score"), "7");
    EXPECT_FALSE(cell->ownMarker->ActiveSelf());
    EXPECT_TRUE(IconShown(2));
    EXPECT_FALSE(IconShown(1));
    EXPECT_EQ(cell->platformIcon->color, platform::Color::Hex(0xffffff));
}

TEST_F(CellViewRow, NumbersAreWrittenAsTheInterfaceLanguageWritesThem) {
    // The language is chosen before SetData writes the texts. German groups thousands with dots,
    // and position 999 becomes rank 1.000, which shows that the rank is grouped as well as the
    // score.
    local.Localization().SetLanguage("de");
    cell->SetData(TopScore{"x", "Ann", "German", "Linux", 1234567, "d", 999}, "me");
    EXPECT_EQ(Text("Rank"), "1.000");
    EXPECT_EQ(Text("Score"), "1.234.567");
    EXPECT_TRUE(IconShown(0));
}

TEST_F(CellViewRow, NoRowIsOwnWhenThePlayerIsNotSignedIn) {
    cell->SetData(TopScore{"", "Nobody", "English", "Linux", 1, "d", 0}, "");
    EXPECT_FALSE(cell->ownMarker->ActiveSelf());
}

}  // namespace
