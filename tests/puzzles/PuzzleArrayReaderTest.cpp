/*
 * Holds the one-pass puzzle list reader and writer to the results of the nlohmann document route.
 * A text goes through ReadPuzzleArray and through the slower route, and the outcomes are compared
 * as JSON text, so a change to one reader alone shows up as a mismatch. The wrapped-list table
 * also carries expected values, since two readers can agree on a wrong answer. The writer is
 * compared with the document dump, and its text is then fed back to the reader.
 */
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleArrayWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "puzzles/JsonHelper.h"
#include "puzzles/PuzzleElement.h"

using WordPuzzles::JsonHelper;
using WordPuzzles::PuzzleArrayForm;
using WordPuzzles::PuzzleElement;
using WordPuzzles::ReadPuzzleArray;

namespace {

// The reference: a whole document, then the lenient record reader on every element.
std::vector<PuzzleElement> ThroughDocument(const std::string& array) {
    // Takes well-formed arrays: parse throws on broken text. There is one record per element,
    // objects or not.
    std::vector<PuzzleElement> out;
    for (const auto& element : nlohmann::ordered_json::parse(array))
        out.push_back(element.get<PuzzleElement>());
    return out;
}

// The records as compact text, or "refused": one string to compare the two readers by.
std::string Show(const std::optional<std::vector<PuzzleElement>>& records) {
    // A refusal and an empty list must stay apart: the first gives this word, the second an empty
    // string.
    if (!records) return "refused";
    std::string out;
    for (const PuzzleElement& p : *records)
        out += p.ToJson() + "\n";
    return out;
}

// Nested(3, "x") gives [[[x]]]. The depth must not be negative, because the cast to size_t would
// turn it into an enormous length.
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

// Stored lists are read in one pass and, elsewhere, as a document: the two must never disagree,
// or a list written by one would read differently through the other.
TEST(PuzzleArrayReaderTest, WrappedListReadsExactlyAsTheDocumentReaderReadsIt) {
    struct Case {
        // A std::string and not a char pointer, because one case ends in a NUL byte that has to
        // count as part of the text.
        std::string text;
        // An empty string here means the text was read but its first record has no puzzle text, as
        // when a second "Puzzle" key with a number replaces the "A" before it.
        std::string firstPuzzle;  // what the document reader keeps; "-" when it refuses the text
    };
    // The last of two equal keys decides, even when its value has the wrong type: "Items" followed
    // by "Items":5 refuses the text. An "Items" below the top level does not count. Brackets of
    // both kinds add to the depth: the object, the list and the record make 3, so 61 nested arrays
    // reach 64 and 62 reach 65. Depth and syntax matter outside "Items" as well, so 70 arrays
    // under "Other" refuse a list that is itself in order.
    const Case cases[] = {
        {R"({"Items":[{"Puzzle":"A"}],"Other":[{"Puzzle":"B"}]})", "A"},
        {R"({"Items":[{"Puzzle":"A"}],"Other":{"x":{"Puzzle":"B"}}})", "A"},
        {R"({"Other":{"Items":[{"Puzzle":"B"}]},"Items":[{"Puzzle":"A"}]})", "A"},
        {R"({"Items":[{"Puzzle":"A"}],"Items":[{"Puzzle":"B"}]})", "B"},
        {R"({"Items":5,"Items":[{"Puzzle":"B"}]})", "B"},
        {R"({"Items":[{"Puzzle":"A"}],"Items":5})", "-"},
        {R"({"Items":[{"Puzzle":"A"}],"Items":{"Puzzle":"B"}})", "-"},
        {R"({"Outer":{"Items":[{"Puzzle":"A"}]}})", "-"},
        {R"({"Items":[{"Puzzle":"A","Puzzle":"B"}]})", "B"},
        {R"({"Items":[{"Puzzle":"A","Puzzle":5}]})", ""},
        {R"({"Items":[{"Puzzle":"A","Puzzle":{"Puzzle":"C"}}]})", ""},
        {R"({"Items":[{"Puzzle":"A","Puzzle":["C"]}]})", ""},
        {R"({"Items":[{"Index":3,"Index":"x","Difficulty":2,"Difficulty":null,"Puzzle":"A"}]})",
         "A"},
        {R"({"Items":[{"Index":18446744073709551611,"Difficulty":2147483648,"Puzzle":"A"}]})", "A"},
        {R"({"Items":[[{"Puzzle":"A"}],{"Puzzle":"B"},"C",{"Deep":{"Puzzle":"D"}}]})", ""},
        {R"({"Items":[],"Items":[{"Puzzle":"A"}],"Other":[1]})", "A"},
        {R"({"Items":[{"Puzzle":"A"}]} trailing)", "-"},
        {R"({"Items":[{"Puzzle":"A"}]})" + std::string(" "), "A"},
        {R"({"Items":[{"Puzzle":"A"}],"Other":)" + Nested(70, "") + "}", "-"},
        {R"({"Items":[{"Puzzle":"A", "Deep":)" + Nested(60, "") + "}]}", "A"},
        // The depth limit to the level: 64 brackets deep is read, 65 refused.
        {R"({"Items":[{"Puzzle":"A", "Deep":)" + Nested(61, "") + "}]}", "A"},
        {R"({"Items":[{"Puzzle":"A", "Deep":)" + Nested(62, "") + "}]}", "-"},
        // Texts the two libraries might judge differently.
        {"\xEF\xBB\xBF"
         R"({"Items":[{"Puzzle":"A"}]})",
         "A"},
        {R"({"Items":[{"Puzzle":"A","Index":1e400,"Difficulty":-1e400}]})", "-"},
        {R"({"Items":[{"Puzzle":"A","Index":-0,"Difficulty":-0.0}]})", "A"},
        {R"({"Items":[{"Puzzle":"A","Index":123456789012345678901234567890}]})", "A"},
        {R"({"Items":[{"Puzzle":"A","Index":-123456789012345678901234567890}]})", "A"},
        {R"({"Items":[{"Puzzle":"A","Index":-9223372036854775809}]})", "A"},
        {R"({"Items":[{"Puzzle":"A","Index":-2147483649,"Difficulty":-2147483648}]})", "A"},
        {R"({"It\u0065ms":[{"P\u0075zzle":"A"}]})", "A"},
        {R"({"Items":[{"Puzzle":"\u00c9\ud83d\ude00"}]})", "\u00c9\U0001F600"},
        {R"({"Items":[{"Puzzle":"A\u0000B"}]})", std::string("A\0B", 3)},
        {R"({"Items":[{"Puzzle":"\udc00"}]})", "-"},
        {R"({"Items":[{"Puzzle":"\ud800"}]})", "-"},
        {R"({"Items":[{"Puzzle":"\ud800\u0041"}]})", "-"},
        {R"({"Items":[{"Puzzle":"\x"}]})", "-"},
        {"{\"Items\":[{\"Puzzle\":\"A\tB\"}]}", "-"},
        {"{\"Items\":[{\"Puzzle\":\"\xff\"}]}", "-"},
        {"{\"Items\":[{\"Puzzle\":\"\xed\xa0\x80\"}]}", "-"},
        {"{\"Items\":[{\"Puzzle\":\"A\"}],\"Other\":\"\xc3\"}", "-"},
        {R"({"Items":[{"Puzzle":"A"}],"Other":[tru]})", "-"},
        {R"({"Items":[{"Puzzle":"A"}],"Other":[1,]})", "-"},
        {R"({"Items":[{"Puzzle":"A","Index":01}]})", "-"},
        {R"({"Items":[{"Puzzle":"A","Index":1.}]})", "-"},
        {R"({"Items":[{"Puzzle":"A"}],})", "-"},
        {R"({"Items":[{"Puzzle":"A"}]}{})", "-"},
        {"", "-"},
        {" \t\r\n", "-"},
        {std::string(R"({"Items":[{"Puzzle":"A"}]})") + '\0', "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto onePass = ReadPuzzleArray(c.text, PuzzleArrayForm::Wrapped);
        const auto document = JsonHelper::FromJson<PuzzleElement>(c.text);
        EXPECT_EQ(Show(onePass), Show(document));
        // The comparison above also passes if both readers make the same mistake, so the outcome
        // is checked against the table too.
        if (c.firstPuzzle == "-") {
            EXPECT_FALSE(onePass.has_value());
        } else {
            ASSERT_TRUE(onePass.has_value());
            ASSERT_FALSE(onePass->empty());
            EXPECT_EQ(onePass->front().Puzzle, c.firstPuzzle);
        }
    }
}

// 2^64 - 5 read as a signed number would be -5: an out-of-range number reads as 0 instead.
TEST(PuzzleArrayReaderTest, NumberOutOfRangeReadsAsZeroInBothReaders) {
    // The difficulty is 2^31, one more than a 32-bit int holds; cut to 32 bits it would turn into
    // -2147483648.
    const std::string text =
        R"({"Items":[{"Index":18446744073709551611,"Difficulty":2147483648,"Puzzle":"A"}]})";
    for (const auto& read : {ReadPuzzleArray(text, PuzzleArrayForm::Wrapped),
                             JsonHelper::FromJson<PuzzleElement>(text)}) {
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->at(0).Index, 0);
        EXPECT_EQ(read->at(0).Difficulty, 0);
    }
}

TEST(PuzzleArrayReaderTest, TextOverTheLimitsIsRefusedByBothReadersAndSaysWhy) {
    const std::string deep = "{\"Items\":[{\"Puzzle\":" + Nested(100000, "") + "}]}";
    // 17u << 20 is 17 * 1,048,576 = 17,825,792 letters in one string with hardly any nesting, so
    // size alone causes the refusal.
    const std::string huge = "{\"Items\":[{\"Puzzle\":\"" + std::string(17u << 20, 'A') + "\"}]}";
    for (const std::string* text : {&deep, &huge}) {
        std::string oneError, documentError;
        EXPECT_FALSE(ReadPuzzleArray(*text, PuzzleArrayForm::Wrapped, &oneError).has_value());
        // Cuts the wrapper away: {"Items": is 9 characters, and taking 10 off the length also
        // drops the closing brace. What remains is the bare array, still over the same limit.
        EXPECT_FALSE(ReadPuzzleArray(text->substr(9, text->size() - 10), PuzzleArrayForm::BareArray)
                         .has_value());
        EXPECT_FALSE(JsonHelper::FromJson<PuzzleElement>(*text, &documentError).has_value());
        EXPECT_EQ(oneError, documentError);
    }
    std::string error;
    // The loop above shows that the two reasons are equal, but not what they say; this spells one
    // out.
    ReadPuzzleArray(deep, PuzzleArrayForm::Wrapped, &error);
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

// The one-pass reader must read every record exactly as the document reader does.
TEST(PuzzleArrayReaderTest, ReadsRecordsExactlyAsTheDocumentReaderDoes) {
    // An element gives a record whatever its type: the row with 17, "text", null and [1,2] before
    // its object yields five. Skipping the odd ones would shift the rest away from the reference.
    const char* cases[] = {
        R"([])",
        R"([{"Index":3,"Puzzle":"CAFÉ","Clue":"Drink","Category":"Food","Username":"ana","Difficulty":2}])",
        R"([{"Clue":"keys in any order","Puzzle":"CAT","Extra":{"Puzzle":"NOT THIS"},"More":[1,{"Clue":"no"}]}])",
        R"([{"Puzzle":5,"Clue":null,"Category":true,"Index":"7","Difficulty":1.5}])",
        R"([{"Index":4294967296,"Difficulty":-2147483648,"Puzzle":"BIG"}])",
        R"([17,"text",null,[1,2],{"Puzzle":"AFTER ODD ONES","Clue":"x"}])",
        R"([{"Puzzle":"ESCAPED \"QUOTE\" \\ \u00d1"}])",
        R"([{"Puzzle":"A","Puzzle":"B","Clue":"x","Clue":7}])",
        R"([{"Index":18446744073709551611,"Difficulty":4294967295,"Puzzle":"WRAP"}])",
        R"([[],[{"Puzzle":"IN AN ARRAY"}],{"Puzzle":"A"}])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto read = ReadPuzzleArray(text, PuzzleArrayForm::BareArray);
        ASSERT_TRUE(read.has_value());
        const auto reference = ThroughDocument(text);
        // The loop below runs over the reference: it would reach past a shorter result and
        // overlook the surplus of a longer one.
        ASSERT_EQ(read->size(), reference.size());
        for (size_t i = 0; i < reference.size(); ++i) {
            EXPECT_EQ(read->at(i).ToJson(), reference[i].ToJson());
        }
    }
}

TEST(PuzzleArrayReaderTest, RefusesTextOfTheWrongForm) {
    struct Case {
        const char* text;
        PuzzleArrayForm form;
    };
    // The form is a demand and not a hint: a valid list in the other shape is refused in both
    // directions.
    const Case cases[] = {
        {R"({"Items":[]})", PuzzleArrayForm::BareArray},
        {R"("just text")", PuzzleArrayForm::BareArray},
        {R"([{"Puzzle":"CUT)", PuzzleArrayForm::BareArray},
        {R"([] trailing)", PuzzleArrayForm::BareArray},
        {R"([])", PuzzleArrayForm::Wrapped},
        {R"({"Items":5})", PuzzleArrayForm::Wrapped},
        {R"({"Other":[{"Puzzle":"A"}]})", PuzzleArrayForm::Wrapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ReadPuzzleArray(c.text, c.form, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
    const auto wrapped = ReadPuzzleArray(
        R"({"Before":[{"Puzzle":"NO"}],"Items":[{"Puzzle":"YES"}]})", PuzzleArrayForm::Wrapped);
    ASSERT_TRUE(wrapped.has_value());
    ASSERT_EQ(wrapped->size(), 1u);
    EXPECT_EQ(wrapped->at(0).Puzzle, "YES");
}

// The one-pass writer gives exactly the document writer's text, escapes and all.
TEST(PuzzleArrayWriterTest, WritesExactlyWhatTheDocumentWriterWrites) {
    const std::vector<PuzzleElement> records = {
        PuzzleElement("CAFÉ", "Drink \"black\"", "Food\\Drink", "ana", 2),
        PuzzleElement("TAB\tAND\nLINE", "bell \x07 and \x1f", "", "", -5),
        PuzzleElement("ÑANDÚ", "Жук 🐞", "Ω", "\x7f", 0),
        PuzzleElement("BROKEN \xff\xfe", "half \xc3", "", "", 1),
    };
    // ordered_json keeps keys in the order they were added; the plain json type sorts them, and
    // the text would differ.
    nlohmann::ordered_json wrapper;
    wrapper["Items"] = records;
    // The dump arguments are part of the expected format: -1 for no line breaks or indents, false
    // to leave letters such as É unescaped, and replace to put U+FFFD in place of broken bytes,
    // where the default would throw.
    EXPECT_EQ(WordPuzzles::WritePuzzleArray(records),
              wrapper.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // The reader refuses raw bytes like \xff, so the list can be read back only because the writer
    // has replaced them.
    const auto back =
        ReadPuzzleArray(WordPuzzles::WritePuzzleArray(records), PuzzleArrayForm::Wrapped);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0).Clue, "Drink \"black\"");
    EXPECT_EQ(back->at(2).Clue, "Жук 🐞");
}
