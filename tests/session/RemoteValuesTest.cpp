// The remote settings document, key by key: what each usable value changes, and that a value of
// the wrong type or out of range leaves the current one (and is logged).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "session/RemoteValues.h"

namespace {

using session::RemoteValues;

// Checks, without a running game, how a parsed document and the current values become the values
// to use. A row of the table pairs a document with an edit; the parameterised test applies the
// edit to default values and compares the result field by field with what ReadRemoteValues
// returned, so an unexpected change elsewhere fails as well. A log capture shows whether something
// was refused. Two plain tests then start from values that are not the defaults, which the table
// cannot cover.
struct Case {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Must be well-formed JSON, since a parse error would throw before the reading under test
    // starts.
    const char* document;
    // An empty body means the document must change nothing.
    std::function<void(RemoteValues&)> expect;  // changes the defaults into what is expected
    // Checked both ways: false demands that no such warning appears, true that at least one does.
    bool refused = false;                       // a warning is logged
};

// GoogleTest finds this overload through the namespace of Case and prints the row's name instead
// of the object's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A new field has to be added here, or a wrong change to it goes unnoticed. _perfectCoinsBonus and
// _maxTries have no row in kCases; comparing them checks that no document there touches them.
bool Same(const RemoteValues& a, const RemoteValues& b) {
    const auto& x = a.tunables;
    const auto& y = b.tunables;
    return x._scoreWin == y._scoreWin && x._scorePerfectBonus == y._scorePerfectBonus &&
           x._priceHint == y._priceHint && x._chestRewardAmount == y._chestRewardAmount &&
           x._gameRewardAmount == y._gameRewardAmount && x._freeCoinsAmount == y._freeCoinsAmount &&
           x._adCoinsAmount == y._adCoinsAmount && x._timerDailyGift == y._timerDailyGift &&
           x._timerDailyGiftComeBack == y._timerDailyGiftComeBack &&
           x._startingFreeChests == y._startingFreeChests && x._mainUI_ID == y._mainUI_ID &&
           x._gamesToRateApp == y._gamesToRateApp &&
           x._bComebackCoinsNotification == y._bComebackCoinsNotification &&
           x._perfectCoinsBonus == y._perfectCoinsBonus && x._maxTries == y._maxTries &&
           a.sudokuActive == b.sudokuActive && a.heartColor == b.heartColor &&
           a.showMask == b.showMask && a.filterType == b.filterType &&
           a.currentBackground == b.currentBackground && a.uiTheme == b.uiTheme;
}

// The rows mark the edges: a perfect bonus of 0 is fine but a timer of 0 is not, filter 3 passes
// and 4 fails, layout 1 passes and 2 fails. An unknown background is refused, while an unknown
// heart colour is kept unless it is too long. PriceOverInt is 2^32 + 100: cut to 32 bits it would
// be 100, the default price, so the values would look right and only the warning tells that it was
// refused. HugeUnsigned is 2^64 - 1, which would turn into -1 in a signed 64-bit integer.
const Case kCases[] = {
    {"Empty", "{}", [](RemoteValues&) {}},
    {"UnknownKey", R"({"somethingElse": 5})", [](RemoteValues&) {}},
    {"ScoreWin", R"({"scoreWin": 25})", [](RemoteValues& v) { v.tunables._scoreWin = 25; }},
    {"PerfectBonus", R"({"scorePerfectBonus": 0})",
     [](RemoteValues& v) { v.tunables._scorePerfectBonus = 0; }},
    {"PriceHint", R"({"priceHint": 40})", [](RemoteValues& v) { v.tunables._priceHint = 40; }},
    {"ChestReward", R"({"chestRewardAmount": 500})",
     [](RemoteValues& v) { v.tunables._chestRewardAmount = 500; }},
    {"GameReward", R"({"gameRewardAmount": 12})",
     [](RemoteValues& v) { v.tunables._gameRewardAmount = 12; }},
    {"FreeCoins", R"({"freeCoinsAmount": 350})",
     [](RemoteValues& v) { v.tunables._freeCoinsAmount = 350; }},
    {"AdCoins", R"({"adCoinsAmount": 75})",
     [](RemoteValues& v) { v.tunables._adCoinsAmount = 75; }},
    {"TimerDailyGift", R"({"timerDailyGift": 3600})",
     [](RemoteValues& v) { v.tunables._timerDailyGift = 3600; }},
    {"TimerComeBack", R"({"timerDailyGiftComeBack": 30})",
     [](RemoteValues& v) { v.tunables._timerDailyGiftComeBack = 30; }},
    {"SudokuOff", R"({"sudokuActive": false})", [](RemoteValues& v) { v.sudokuActive = false; }},
    {"HeartColor", R"({"heartColor": "yellow"})", [](RemoteValues& v) { v.heartColor = "yellow"; }},
    // A name the hearts do not know is theirs to turn pink.
    {"HeartColorUnknown", R"({"heartColor": "teal"})",
     [](RemoteValues& v) { v.heartColor = "teal"; }},
    {"FreeChests", R"({"startingFreeChests": 3})",
     [](RemoteValues& v) { v.tunables._startingFreeChests = 3; }},
    {"MainUI", R"({"mainUI_ID": 1})", [](RemoteValues& v) { v.tunables._mainUI_ID = 1; }},
    {"GamesToRate", R"({"gamesToRateApp": 4})",
     [](RemoteValues& v) { v.tunables._gamesToRateApp = 4; }},
    {"ComebackOff", R"({"ComebackCoinsNotification": false})",
     [](RemoteValues& v) { v.tunables._bComebackCoinsNotification = false; }},
    {"MaskOff", R"({"ShowMask": false})", [](RemoteValues& v) { v.showMask = false; }},
    {"Filter", R"({"filterType": 3})", [](RemoteValues& v) { v.filterType = 3; }},
    {"Background", R"({"currentBackground": "mountains"})",
     [](RemoteValues& v) { v.currentBackground = "mountains"; }},
    {"Theme", R"({"_UITheme": 2})", [](RemoteValues& v) { v.uiTheme = 2; }},
    {"Several", R"({"priceHint": 60, "freeCoinsAmount": 999, "ShowMask": false})",
     [](RemoteValues& v) {
         // All three must land, so reading may not stop at the first usable key.
         v.tunables._priceHint = 60;
         v.tunables._freeCoinsAmount = 999;
         v.showMask = false;
     }},
    // Wrong types: the value stays.
    {"PriceAsText", R"({"priceHint": "40"})", [](RemoteValues&) {}, true},
    {"PriceAsFraction", R"({"priceHint": 40.5})", [](RemoteValues&) {}, true},
    {"PriceAsBool", R"({"priceHint": true})", [](RemoteValues&) {}, true},
    {"FlagAsNumber", R"({"sudokuActive": 0})", [](RemoteValues&) {}, true},
    {"ColorAsNumber", R"({"heartColor": 3})", [](RemoteValues&) {}, true},
    {"TimerAsNull", R"({"timerDailyGift": null})", [](RemoteValues&) {}, true},
    {"ThemeAsObject", R"({"_UITheme": {"v": 2}})", [](RemoteValues&) {}, true},
    // Out of range: the value stays.
    {"NegativePrice", R"({"priceHint": -5})", [](RemoteValues&) {}, true},
    {"NegativeGift", R"({"freeCoinsAmount": -200})", [](RemoteValues&) {}, true},
    {"ZeroTimer", R"({"timerDailyGift": 0})", [](RemoteValues&) {}, true},
    {"ZeroComeBack", R"({"timerDailyGiftComeBack": 0})", [](RemoteValues&) {}, true},
    {"TimerOverAYear", R"({"timerDailyGift": 99999999999})", [](RemoteValues&) {}, true},
    {"PriceOverInt", R"({"priceHint": 4294967396})", [](RemoteValues&) {}, true},
    {"HugeUnsigned", R"({"scoreWin": 18446744073709551615})", [](RemoteValues&) {}, true},
    {"FilterFour", R"({"filterType": 4})", [](RemoteValues&) {}, true},
    {"ThemeMinus", R"({"_UITheme": -1})", [](RemoteValues&) {}, true},
    {"LayoutTwo", R"({"mainUI_ID": 2})", [](RemoteValues&) {}, true},
    {"UnknownBackground", R"({"currentBackground": "sea"})", [](RemoteValues&) {}, true},
    {"LongColor",
     R"({"heartColor": "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr"})",
     [](RemoteValues&) {}, true},
    // One bad value does not spoil the good ones beside it.
    {"BadBesideGood", R"({"priceHint": -1, "freeCoinsAmount": 300})",
     [](RemoteValues& v) { v.tunables._freeCoinsAmount = 300; }, true},
};

class RemoteValuesTest : public ::testing::TestWithParam<Case> {
protected:
    // GoogleTest builds a new fixture for each row, so the count holds only that row's warnings.
    platform::LogCapture log;
};

TEST_P(RemoteValuesTest, TheDocumentChangesExactlyItsUsableValues) {
    const Case& c = GetParam();
    // Starts from the same construction values as the call below, so the edit in the row is the
    // only difference allowed.
    RemoteValues expected;
    c.expect(expected);
    const RemoteValues read =
        session::ReadRemoteValues(nlohmann::json::parse(c.document), RemoteValues{});
    EXPECT_TRUE(Same(read, expected));
    // Matches the common prefix and asks only whether there was a warning, so the rest of the
    // wording and the number of lines may change freely.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "remote settings: ") > 0, c.refused);
}

// The row's name replaces the default index, so a failure reads as .../PriceAsText and one row can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Documents, RemoteValuesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The defaults are the values the session holds when the settings arrive (a loaded filter, a
// changed tunable), not the construction values.
TEST(RemoteValuesDefaults, AKeyThatIsMissingOrRefusedKeepsTheCurrentValue) {
    RemoteValues current;
    // 70 differs from the default 100, so a refused -1 that fell back to the construction value
    // would be caught.
    current.tunables._priceHint = 70;
    // This key is absent from the document, which covers the missing case beside the refused one.
    current.filterType = 2;
    const RemoteValues read = session::ReadRemoteValues(
        nlohmann::json::parse(R"({"priceHint": -1, "scoreWin": 11})"), current);
    EXPECT_EQ(read.tunables._priceHint, 70);
    EXPECT_EQ(read.filterType, 2);
    // The usable key next to the refused one still takes effect.
    EXPECT_EQ(read.tunables._scoreWin, 11);
}

TEST(RemoteValuesDefaults, TheDefaultDocumentNamesEveryKeyAtItsDefaultAndReadsBackUnchanged) {
    const auto document = nlohmann::json::parse(session::DefaultRemoteDocument());
    // The same 19 keys have accepting rows in kCases; a new setting changes this number and needs
    // a row there.
    EXPECT_EQ(document.size(), 19u);
    EXPECT_EQ(document["priceHint"], 100);
    EXPECT_EQ(document["timerDailyGift"], 86400);
    EXPECT_EQ(document["heartColor"], "rainbow");
    EXPECT_EQ(document["_UITheme"], 1);
    // Every key of the default document is accepted: nothing is logged, nothing changes.
    RemoteValues changed;
    // Starting from changed values shows that the keys are really read: the document must bring
    // the price from 5 back to 100 and turn the mask on again. From untouched defaults, a key that
    // was ignored would look the same as one that was applied.
    changed.tunables._priceHint = 5;
    changed.showMask = false;
    EXPECT_TRUE(Same(session::ReadRemoteValues(document, changed), RemoteValues{}));
}

}  // namespace
