// The session's shape: the shipped scene gives every part the session needs, every stored key
// goes out with Save and comes back with Load, and an end-of-round sequence that a newer one
// replaces leaves nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

class SessionWiringTest : public GameFixture {};

TEST_F(SessionWiringTest, TheShippedSceneGivesTheSessionAndItsFlowEveryPart) {
    platform::LogCapture log;
    Launch();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("the scene gave no"), std::string::npos) << line.text;
    }
}

// One stored key: the value the test stores before a launch, and a different one it writes over
// the store while the game runs, so that only the game's own save can bring the first back.
struct StoredKey {
    const char* key;
    enum Kind { Int, Bool, Text } kind;
    int value;           // for ints and bools
    const char* text;    // for texts
    int raisedByLaunch;  // what the start-up itself adds to the loaded value
};

constexpr StoredKey kKeys[] = {
    {"_score", StoredKey::Int, 41, nullptr, 0},
    {"_gamesPlayed", StoredKey::Int, 7, nullptr, 1},  // the launch prepares a round
    {"BL_GamesPlayed", StoredKey::Int, 6, nullptr, 0},
    {"_coins", StoredKey::Int, 777, nullptr, 0},
    {"_chestChecksAmount", StoredKey::Int, 2, nullptr, 0},
    {"_chestsOpened", StoredKey::Int, 5, nullptr, 0},
    {"_gameRuns", StoredKey::Int, 9, nullptr, 1},  // the launch counts itself
    {"_customGamesPlayed", StoredKey::Int, 3, nullptr, 0},
    {"_categoryGamesPlayed", StoredKey::Int, 4, nullptr, 0},
    {"_filterType", StoredKey::Int, 3, nullptr, 0},
    {"_currentBackground", StoredKey::Text, 0, "mountains", 0},
    {"_bgChanged", StoredKey::Bool, 1, nullptr, 0},
    {"_uiThemeChanged", StoredKey::Bool, 1, nullptr, 0},
    {"_UITheme", StoredKey::Int, 2, nullptr, 0},
    {"_gamesWonNormal", StoredKey::Int, 11, nullptr, 0},
    {"_gamesWonCustom", StoredKey::Int, 12, nullptr, 0},
    {"_gamesWonCategory", StoredKey::Int, 13, nullptr, 0},
    {"_gamesWonBilingual", StoredKey::Int, 14, nullptr, 0},
};

void Write(platform::PreferenceStore& store, const StoredKey& k, bool overwrite) {
    switch (k.kind) {
        case StoredKey::Int:
            store.SetInt(k.key, overwrite ? -99 : k.value);
            break;
        case StoredKey::Bool:
            store.SetBool(k.key, overwrite ? !k.value : k.value);
            break;
        case StoredKey::Text:
            store.SetString(k.key, overwrite ? "overwritten" : k.text);
            break;
    }
}

TEST_F(SessionWiringTest, EveryStoredKeyGoesOutWithSaveAndComesBackWithLoad) {
    Launch();
    for (const StoredKey& k : kKeys)
        Write(Store(), k, false);
    Shutdown();  // gone without a save: the store keeps what the test wrote
    Launch();    // loads every key into the session
    for (const StoredKey& k : kKeys)
        Write(Store(), k, true);
    Quit();    // only the session's save can put the loaded values back
    Launch();  // reads the store before anything saves again
    for (const StoredKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        switch (k.kind) {
            case StoredKey::Int:
                EXPECT_EQ(Store().GetInt(k.key, -1), k.value + k.raisedByLaunch);
                break;
            case StoredKey::Bool:
                EXPECT_EQ(Store().GetBool(k.key, !k.value), k.value == 1);
                break;
            case StoredKey::Text:
                EXPECT_EQ(Store().GetString(k.key, ""), k.text);
                break;
        }
    }
    // And the loaded values are the ones the session plays with.
    EXPECT_EQ(Game().Coins(), 777);
    EXPECT_EQ(Game().Score(), 41);
    EXPECT_EQ(Game().ChestChecksAmount(), 2);
    EXPECT_EQ(Game().FilterType(), 3);
    EXPECT_EQ(Game().CurrentBackground(), "mountains");
}

// A lost round; the player taps "Next game" as soon as the defeat screen is up, while the defeat
// scenery is still rising.
TEST_F(SessionWiringTest, ANextGameTappedEarlyStopsTheDefeatSceneryRising) {
    Launch();
    PressPlay();
    for (int i = 0; i < 6; ++i)
        TapWrong();
    for (int frame = 0; frame < 600 && EventCount("defeat") == 0; ++frame)
        Run(kFrame);
    ASSERT_EQ(EventCount("defeat"), 1);
    Run(0.1);
    auto* next = Engine().Find("Main/GameView/DefeatScreen/Sheet/Card/NextGame/NextGameButton");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->GetComponent<platform::Button>()->Click());
    Run(8.0);
    ASSERT_EQ(EventCount("victorycleared"), 1);
    const auto& defeat = Game().Parts().defeat;
    EXPECT_FALSE(defeat._defeatEnvironment->ActiveSelf());
    // The mist and the grave are left as a new defeat expects them: off, and sunk.
    EXPECT_FALSE(defeat._defeatEnv_VFX->ActiveSelf());
    EXPECT_FALSE(defeat._defeatGrave->ActiveSelf());
    EXPECT_NEAR(defeat._defeatGrave->transform().localPosition.y,
                GameController::kGraveHiddenY * Game().Parts().gameView._sceneUnitsPerWorldUnit,
                0.01f);
}

}  // namespace
