#include "puzzles/PuzzleArrayReader.h"

#include <cstdint>
#include <limits>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"

namespace WordPuzzles {
namespace {

using Json = nlohmann::json;

// Walks the SAX events and reads what the document reader would keep: the records of the last
// "Items" value (a repeated key replaces the earlier value), and in each record the last value of
// each key. Depth counts the arrays and objects open before the current event.
class Reader : public nlohmann::json_sax<Json> {
public:
    explicit Reader(PuzzleArrayForm form) : _form(form) {}

    std::vector<PuzzleElement> records;
    std::string error;
    bool haveArray = false;  // the records array was read (and not replaced by a later key)

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t v) override {
        if (InRecordField() && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max())
            SetInt(static_cast<int32_t>(v));
        return Scalar();
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (InRecordField() && v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            SetInt(static_cast<int32_t>(v));
        return Scalar();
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
        StartValue();
        if (AtRecordLevel()) {
            _current = PuzzleElement();
            _inRecord = true;
        }
        ++_depth;
        return true;
    }
    bool end_object() override {
        --_depth;
        if (_inRecord && _depth == _arrayDepth) {
            records.push_back(std::move(_current));
            _inRecord = false;
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (_depth == 0 && _form == PuzzleArrayForm::Wrapped) return Fail("not a JSON object");
        const bool recordsArray = _form == PuzzleArrayForm::BareArray ? _depth == 0 : _itemsValue;
        StartValue();
        if (recordsArray) {
            _collecting = true;
            haveArray = true;
            _arrayDepth = _depth + 1;
        } else if (AtRecordLevel()) {
            records.emplace_back();  // an array where a record should be reads as an empty record
        }
        ++_depth;
        return true;
    }
    bool end_array() override {
        --_depth;
        if (_collecting && _depth + 1 == _arrayDepth) _collecting = false;
        return true;
    }
    bool key(string_t& k) override {
        if (_form == PuzzleArrayForm::Wrapped && _depth == 1) {
            // A later "Items" replaces an earlier one, whatever either holds.
            if (k == "Items") {
                records.clear();
                haveArray = false;
                _itemsValue = true;
            }
            return true;
        }
        _field = Field::None;
        if (!_inRecord || _depth != _arrayDepth + 1) return true;
        // A repeated key replaces the earlier value: start again from the empty value.
        if (k == "Index") {
            _field = Field::Index;
            _current.Index = 0;
        } else if (k == "Puzzle") {
            _field = Field::Puzzle;
            _current.Puzzle.clear();
        } else if (k == "Clue") {
            _field = Field::Clue;
            _current.Clue.clear();
        } else if (k == "Category") {
            _field = Field::Category;
            _current.Category.clear();
        } else if (k == "Username") {
            _field = Field::Username;
            _current.Username.clear();
        } else if (k == "Difficulty") {
            _field = Field::Difficulty;
            _current.Difficulty = 0;
        }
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
    // Every value, scalar or not, ends the key it belongs to.
    void StartValue() {
        _itemsValue = false;
        if (_inRecord && _depth == _arrayDepth + 1) _field = Field::None;
    }
    bool AtRecordLevel() const { return _collecting && _depth == _arrayDepth && !_inRecord; }
    bool InRecordField() const {
        return _inRecord && _depth == _arrayDepth + 1 && _field != Field::None;
    }
    void SetInt(int32_t v) {
        if (_field == Field::Index) _current.Index = v;
        if (_field == Field::Difficulty) _current.Difficulty = v;
    }
    bool Scalar() {
        if (_depth == 0)
            return Fail(_form == PuzzleArrayForm::BareArray ? "not a JSON array"
                                                            : "not a JSON object");
        if (AtRecordLevel()) records.emplace_back();  // a bare value where a record should be
        StartValue();
        return true;
    }

    PuzzleArrayForm _form;
    int _depth = 0;
    int _arrayDepth = -1;      // depth inside the records array
    bool _collecting = false;  // inside the records array
    bool _inRecord = false;
    bool _itemsValue = false;  // the next value is that of the wrapper's "Items" key
    Field _field = Field::None;
    PuzzleElement _current;
};

// The fast reading: simdjson builds a validated document of the whole text (so a text it accepts
// is valid JSON, as the library reader also sees it), then the records are read off it. Empty
// when simdjson refuses the text: the library reader then says what it makes of it, which keeps
// every refusal and its reason, and every text simdjson alone refuses (a number beyond the range
// of a double), exactly as they were.
int32_t ReadInt(simdjson::dom::element value) {
    // The library reader reads a negative number as signed and any other as unsigned; both keep
    // only what fits a 32-bit signed value.
    int64_t v = 0;
    uint64_t u = 0;
    switch (value.type()) {
        case simdjson::dom::element_type::INT64:
            v = value.get_int64().value_unsafe();
            return v >= std::numeric_limits<int32_t>::min() &&
                           v <= std::numeric_limits<int32_t>::max()
                       ? static_cast<int32_t>(v)
                       : 0;
        case simdjson::dom::element_type::UINT64:
            u = value.get_uint64().value_unsafe();
            return u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                       ? static_cast<int32_t>(u)
                       : 0;
        default:
            return 0;
    }
}

void ReadString(simdjson::dom::element value, std::string& into) {
    std::string_view v;
    if (value.get_string().get(v) == simdjson::SUCCESS) {
        into.assign(v.data(), v.size());
    } else {
        into.clear();
    }
}

// A record as the lenient record reader makes it: anything but an object is the empty record;
// of a repeated key the last value counts, a mistyped one as empty.
void ReadRecord(simdjson::dom::element element, PuzzleElement& p) {
    simdjson::dom::object object;
    if (element.get_object().get(object) != simdjson::SUCCESS) return;
    for (const simdjson::dom::key_value_pair field : object) {
        const std::string_view key = field.key;
        if (key == "Puzzle") {
            ReadString(field.value, p.Puzzle);
        } else if (key == "Clue") {
            ReadString(field.value, p.Clue);
        } else if (key == "Category") {
            ReadString(field.value, p.Category);
        } else if (key == "Index") {
            p.Index = ReadInt(field.value);
        } else if (key == "Username") {
            ReadString(field.value, p.Username);
        } else if (key == "Difficulty") {
            p.Difficulty = ReadInt(field.value);
        }
    }
}

struct FastResult {
    bool parsed = false;  // simdjson accepted the text; otherwise nothing else is set
    std::optional<std::vector<PuzzleElement>> records;
    const char* error = "";
};

FastResult ReadFast(std::string_view json, PuzzleArrayForm form) {
    FastResult result;
    const platform::json::Limits limits;
    if (json.size() > limits.maxBytes) return result;
    simdjson::dom::parser parser;
    // simdjson's depth is the limit's: brackets open at once.
    if (parser.allocate(json.size(), static_cast<size_t>(limits.maxDepth)) != simdjson::SUCCESS)
        return result;
    simdjson::dom::element root;
    if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS) return result;
    result.parsed = true;
    simdjson::dom::array array;
    if (form == PuzzleArrayForm::BareArray) {
        if (root.get_array().get(array) != simdjson::SUCCESS) {
            result.error = "not a JSON array";
            return result;
        }
    } else {
        simdjson::dom::object wrapper;
        if (root.get_object().get(wrapper) != simdjson::SUCCESS) {
            result.error = "not a JSON object";
            return result;
        }
        // A later "Items" replaces an earlier one, whatever either holds.
        bool haveArray = false;
        for (const simdjson::dom::key_value_pair field : wrapper) {
            if (field.key == "Items")
                haveArray = field.value.get_array().get(array) == simdjson::SUCCESS;
        }
        if (!haveArray) {
            result.error = "no \"Items\" array";
            return result;
        }
    }
    std::vector<PuzzleElement> records(array.size());
    size_t i = 0;
    for (const simdjson::dom::element element : array)
        ReadRecord(element, records[i++]);
    result.records = std::move(records);
    return result;
}

}  // namespace

std::optional<std::vector<PuzzleElement>> ReadPuzzleArray(std::string_view json,
                                                          PuzzleArrayForm form,
                                                          std::string* error) {
    if (FastResult fast = ReadFast(json, form); fast.parsed) {
        if (!fast.records && error) *error = fast.error;
        return std::move(fast.records);
    }
    // Checked first, as for every text from outside: the reader itself is not recursive, but the
    // same text must be refused here and by the document reader.
    if (std::string why = platform::json::CheckLimits(json); !why.empty()) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    Reader reader(form);
    const bool ok = Json::sax_parse(json.begin(), json.end(), &reader,
                                    nlohmann::detail::input_format_t::json, true);
    if (!ok || !reader.haveArray) {
        if (error) *error = !reader.error.empty() ? reader.error : "no \"Items\" array";
        return std::nullopt;
    }
    return std::move(reader.records);
}

}  // namespace WordPuzzles
