#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleArrayWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "puzzles/PuzzleElement.h"

using WordPuzzles::PuzzleArrayForm;
using WordPuzzles::PuzzleElement;
using WordPuzzles::ReadPuzzleArray;

namespace {

// The reference: a whole document, then the lenient record reader on every element.
std::vector<PuzzleElement> ThroughDocument(const std::string& array) {
    std::vector<PuzzleElement> out;
    for (const auto& element : nlohmann::ordered_json::parse(array))
        out.push_back(element.get<PuzzleElement>());
    return out;
}

}  // namespace

// The one-pass reader must read every record exactly as the document reader does.
TEST(PuzzleArrayReaderTest, ReadsRecordsExactlyAsTheDocumentReaderDoes) {
    const char* cases[] = {
        R"([])",
        R"([{"Index":3,"Puzzle":"CAFÉ","Clue":"Drink","Category":"Food","Username":"ana","Difficulty":2}])",
        R"([{"Clue":"keys in any order","Puzzle":"CAT","Extra":{"Puzzle":"NOT THIS"},"More":[1,{"Clue":"no"}]}])",
        R"([{"Puzzle":5,"Clue":null,"Category":true,"Index":"7","Difficulty":1.5}])",
        R"([{"Index":4294967296,"Difficulty":-2147483648,"Puzzle":"BIG"}])",
        R"([17,"text",null,[1,2],{"Puzzle":"AFTER ODD ONES","Clue":"x"}])",
        R"([{"Puzzle":"ESCAPED \"QUOTE\" \\ \u00d1"}])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto read = ReadPuzzleArray(text, PuzzleArrayForm::BareArray);
        ASSERT_TRUE(read.has_value());
        const auto reference = ThroughDocument(text);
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
    nlohmann::ordered_json wrapper;
    wrapper["Items"] = records;
    EXPECT_EQ(WordPuzzles::WritePuzzleArray(records),
              wrapper.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    const auto back =
        ReadPuzzleArray(WordPuzzles::WritePuzzleArray(records), PuzzleArrayForm::Wrapped);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0).Clue, "Drink \"black\"");
    EXPECT_EQ(back->at(2).Clue, "Жук 🐞");
}
