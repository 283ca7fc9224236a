#include "puzzles/PuzzleArrayReader.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace WordPuzzles {
namespace {

using Json = nlohmann::json;

// Walks the SAX events. Depth counts open arrays and objects; records are the objects (or other
// values, which read as empty records) directly inside the records array.
class Reader : public nlohmann::json_sax<Json> {
public:
    explicit Reader(PuzzleArrayForm form) : _form(form) {}

    std::vector<PuzzleElement> records;
    std::string error;
    bool sawArray = false;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t v) override { return Integer(v, true); }
    bool number_unsigned(number_unsigned_t v) override {
        return Integer(v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                           ? -1
                           : static_cast<int64_t>(v),
                       v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }

    bool string(string_t& v) override {
        if (InRecordField()) {
            if (_field == Field::Puzzle) _current.Puzzle = std::move(v);
            if (_field == Field::Clue) _current.Clue = std::move(v);
            if (_field == Field::Category) _current.Category = std::move(v);
            if (_field == Field::Username) _current.Username = std::move(v);
        }
        return Scalar();
    }

    bool start_object(std::size_t) override {
        if (_depth == 0 && _form == PuzzleArrayForm::BareArray) return Fail("not a JSON array");
        if (AtRecordLevel()) {
            _current = PuzzleElement();
            _inRecord = true;
            _recordDepth = _depth + 1;
        }
        ++_depth;
        return true;
    }
    bool end_object() override {
        --_depth;
        if (_inRecord && _depth + 1 == _recordDepth) {
            records.push_back(std::move(_current));
            _inRecord = false;
        }
        _field = Field::None;
        return true;
    }
    bool start_array(std::size_t) override {
        if (_depth == 0 && _form == PuzzleArrayForm::Wrapped) return Fail("not a JSON object");
        if (IsRecordsArrayStart()) {
            sawArray = true;
            _arrayDepth = _depth + 1;
        } else if (AtRecordLevel()) {
            records.emplace_back();  // an array where a record should be reads as an empty record
        }
        ++_depth;
        _field = Field::None;
        return true;
    }
    bool end_array() override {
        --_depth;
        _field = Field::None;
        return true;
    }
    bool key(string_t& k) override {
        if (_form == PuzzleArrayForm::Wrapped && _depth == 1) {
            _itemsKey = k == "Items";
            return true;
        }
        _field = Field::None;
        if (!_inRecord || _depth != _recordDepth) return true;
        if (k == "Index")
            _field = Field::Index;
        else if (k == "Puzzle")
            _field = Field::Puzzle;
        else if (k == "Clue")
            _field = Field::Clue;
        else if (k == "Category")
            _field = Field::Category;
        else if (k == "Username")
            _field = Field::Username;
        else if (k == "Difficulty")
            _field = Field::Difficulty;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (error.empty()) error = "not valid JSON";
        return false;
    }

private:
    enum class Field { None, Index, Puzzle, Clue, Category, Username, Difficulty };

    bool Fail(const char* why) {
        error = why;
        return false;
    }
    bool IsRecordsArrayStart() const {
        if (sawArray) return false;
        return _form == PuzzleArrayForm::BareArray ? _depth == 0 : (_depth == 1 && _itemsKey);
    }
    bool AtRecordLevel() const { return sawArray && _depth == _arrayDepth && !_inRecord; }
    bool InRecordField() const {
        return _inRecord && _depth == _recordDepth && _field != Field::None;
    }
    bool Scalar() {
        if (_depth == 0)
            return Fail(_form == PuzzleArrayForm::BareArray ? "not a JSON array"
                                                            : "not a JSON object");
        if (AtRecordLevel()) records.emplace_back();  // a bare value where a record should be
        _field = Field::None;
        return true;
    }
    bool Integer(int64_t v, bool fits) {
        if (InRecordField() && fits && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max()) {
            if (_field == Field::Index) _current.Index = static_cast<int32_t>(v);
            if (_field == Field::Difficulty) _current.Difficulty = static_cast<int32_t>(v);
        }
        return Scalar();
    }

    PuzzleArrayForm _form;
    int _depth = 0;
    int _arrayDepth = -1;
    int _recordDepth = -1;
    bool _inRecord = false;
    bool _itemsKey = false;
    Field _field = Field::None;
    PuzzleElement _current;
};

}  // namespace

std::optional<std::vector<PuzzleElement>> ReadPuzzleArray(std::string_view json,
                                                          PuzzleArrayForm form,
                                                          std::string* error) {
    Reader reader(form);
    const bool ok = Json::sax_parse(json.begin(), json.end(), &reader,
                                    nlohmann::detail::input_format_t::json, true);
    if (!ok || !reader.sawArray) {
        if (error) *error = !reader.error.empty() ? reader.error : "no \"Items\" array";
        return std::nullopt;
    }
    return std::move(reader.records);
}

}  // namespace WordPuzzles
