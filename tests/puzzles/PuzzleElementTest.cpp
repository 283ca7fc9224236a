/*
 * Pins down how a puzzle record is compared, written and read, and how JsonHelper wraps a list of
 * records. Reading is lenient inside a record, where a missing or mistyped field becomes empty or
 * 0, and strict about the wrapper, where a wrong shape refuses the whole text and gives a reason.
 * The last test looks up a language by its code.
 */
#include "puzzles/PuzzleElement.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "puzzles/JsonHelper.h"
#include "puzzles/Language.h"

namespace {

using WordPuzzles::JsonHelper;
using WordPuzzles::PuzzleElement;

TEST(PuzzleElementTest, SameClueAndTextCharacterForCharacterMakeTheSamePuzzle) {
    const PuzzleElement cat("CAT", "Pet", "Animals", "ana", 1);
    struct Case {
        const char* what;
        PuzzleElement other;
        bool same;
    } cases[] = {
        {"other category, author and difficulty", {"CAT", "Pet", "Home", "bo", 3}, true},
        {"clue differs in case", {"CAT", "pet", "Animals"}, false},
        {"text differs in case", {"Cat", "Pet", "Animals"}, false},
        {"text with an accent", {"CÁT", "Pet", "Animals"}, false},
        {"clue and text swapped", {"Pet", "CAT", "Animals"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PuzzleElement::Equal(cat, c.other), c.same);
        // Asked from both sides, since the answer must not depend on which record comes first.
        EXPECT_EQ(cat.IsSameAs(c.other), c.same);
        EXPECT_EQ(c.other.IsSameAs(cat), c.same);
    }
}

TEST(PuzzleElementTest, WritesAllSixKeysInOrderAsCompactJson) {
    PuzzleElement p("CAFÉ \"AU\" LAIT", "Drink\n", "Food", "", -7);
    p.Index = 42;
    EXPECT_EQ(p.ToJson(),
              "{\"Index\":42,\"Puzzle\":\"CAFÉ \\\"AU\\\" LAIT\",\"Clue\":\"Drink\\n\","
              "\"Category\":\"Food\",\"Username\":\"\",\"Difficulty\":-7}");
}

TEST(PuzzleElementTest, ReadsKeysInAnyOrderAndLeavesMissingOrMistypedOnesEmpty) {
    // A fraction counts as mistyped and is not rounded: a difficulty of 1.5 reads as 0. The index
    // 99999999999 does not fit a 32-bit int and reads as 0 too. The index has its own column
    // because the constructor takes none.
    struct Case {
        const char* json;
        PuzzleElement expected;
        int index;
    } cases[] = {
        {R"({"Difficulty":2,"Clue":"Pet","Puzzle":"CAT","Extra":[1],"Index":5})",
         {"CAT", "Pet", "", "", 2},
         5},
        {R"({"Puzzle":"CAT","Clue":"Pet","Category":"A"})", {"CAT", "Pet", "A", "", 0}, 0},
        {R"({"Puzzle":7,"Clue":null,"Username":["x"],"Index":"3","Difficulty":1.5})", {}, 0},
        {R"({"Puzzle":"CAT","Index":99999999999})", {"CAT", "", "", "", 0}, 0},
        {R"("not an object")", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto p = nlohmann::ordered_json::parse(c.json).get<PuzzleElement>();
        EXPECT_EQ(p.Puzzle, c.expected.Puzzle);
        EXPECT_EQ(p.Clue, c.expected.Clue);
        EXPECT_EQ(p.Category, c.expected.Category);
        EXPECT_EQ(p.Username, c.expected.Username);
        EXPECT_EQ(p.Difficulty, c.expected.Difficulty);
        EXPECT_EQ(p.Index, c.index);
    }
}

TEST(JsonHelperTest, WrapsRecordsUnderItemsAndReadsThemBack) {
    std::vector<PuzzleElement> records = {{"CAT", "Pet", "Animals", "ana", 2},
                                          {"AÑO NUEVO", "Fiesta", "custom"}};
    records[0].Index = 3;
    const std::string json = JsonHelper::ToJson(records);
    // rfind with position 0 tests for a prefix: it returns 0 if the text starts this way and npos
    // otherwise.
    EXPECT_EQ(json.rfind("{\"Items\":[{\"Index\":3,", 0), 0u) << json;

    const auto back = JsonHelper::FromJson<PuzzleElement>(json);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ((*back)[i].ToJson(), records[i].ToJson());
    }
    // An empty list must still be written as an array, since a wrapper without one is refused on
    // reading.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<PuzzleElement>()), "{\"Items\":[]}");
}

TEST(JsonHelperTest, TextThatIsNoWrapperReadsAsNothingWithTheReason) {
    // The rows fail at successive stages: the syntax, the top-level type, then the "Items" key and
    // its type. The key is matched by case, so "items" does not count.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{\"Items\":[", "not valid JSON"},
        {"[{\"Puzzle\":\"CAT\"}]", "not a JSON object"},
        {"{\"items\":[]}", "no \"Items\" array"},
        {"{\"Items\":{\"Puzzle\":\"CAT\"}}", "no \"Items\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(JsonHelper::FromJson<PuzzleElement>(c.json, &error).has_value());
        EXPECT_EQ(error, c.reason);
    }
}

TEST(LanguageTest, FindsACodeIgnoringCaseAndNothingForAnUnknownOne) {
    WordPuzzles::LanguageList languages(2);
    languages[0].LanguageCode = "unknown";
    languages[1].LanguageCode = "es";
    // The result points into the list, so it is valid only while the list lives and is not
    // reallocated.
    EXPECT_EQ(WordPuzzles::FindLanguage(languages, "ES"), &languages[1]);
    EXPECT_EQ(WordPuzzles::FindLanguage(languages, "es"), &languages[1]);
    // No match gives null and not some default language, so a caller has to check.
    EXPECT_EQ(WordPuzzles::FindLanguage(languages, "en"), nullptr);
}

}  // namespace
