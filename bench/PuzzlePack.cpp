/*
 * Makes repeatable random puzzle records, the JSON text of a puzzle file, and a shuffled subset of
 * a pack. MakePack runs one WordMaker for the whole pack, and each text, clue, category and number
 * is drawn from its single generator, so one extra or missing draw changes the records after it.
 * PickUsed seeds a generator of its own and leaves the pack untouched.
 */
#include "bench/PuzzlePack.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace bench {
namespace {

using WordPuzzles::PuzzleElement;

constexpr size_t kRowWidth = 10;  // the puzzle grid's columns

constexpr std::array<const char*, 12> kCategories = {
    "Animals", "Food",   "Movies", "Sports",  "Places",  "Music",
    "Science", "Nature", "Jobs",   "History", "Objects", "Famous People"};

class WordMaker {
public:
    explicit WordMaker(uint64_t seed) : _rng(seed) {}

    // Both ends are included, so callers that index pass size() - 1; lo must not exceed hi.
    size_t Between(size_t lo, size_t hi) {
        return std::uniform_int_distribution<size_t>(lo, hi)(_rng);
    }

    // Consonants and vowels in turn, so the words read like words.
    std::string Word(size_t length, bool upper) {
        static constexpr std::string_view consonants = "bcdfghjklmnprstvwyz";
        static constexpr std::string_view vowels = "aeiou";
        std::string w;
        bool vowel = Between(0, 1) == 1;
        for (size_t i = 0; i < length; ++i) {
            const std::string_view from = vowel ? vowels : consonants;
            char c = from[Between(0, from.size() - 1)];
            if (upper) c = static_cast<char>(c - 'a' + 'A');
            w += c;
            // A consonant is followed by a vowel without a draw; after a vowel, another vowel
            // follows one time in five. Two consonants never meet, but vowels can.
            vowel = !vowel || Between(0, 4) == 0;
        }
        return w;
    }

    std::string PuzzleText() {
        const size_t words = Between(1, 3);
        std::vector<size_t> lengths(words);
        if (words == 1) {
            lengths[0] = Between(3, kRowWidth);
        } else {
            // Three words of 10 and two spaces make 32, so the trimming below shortens the first
            // longest word twice, leaving 9, 9 and 10, exactly 30. Two words reach 21 at most and
            // are never cut.
            for (size_t& l : lengths)
                l = Between(2, kRowWidth);
        }
        // At most 30 characters with the spaces.
        while (std::accumulate(lengths.begin(), lengths.end(), words - 1) > 30)
            --*std::max_element(lengths.begin(), lengths.end());
        std::string text;
        for (size_t l : lengths) {
            if (!text.empty()) text += ' ';
            text += Word(l, true);
        }
        return text;
    }

    std::string Clue() {
        const size_t target = Between(20, 60);
        std::string clue;
        while (clue.size() < target) {
            if (!clue.empty()) clue += ' ';
            clue += Word(Between(2, 9), false);
        }
        // The last word may overshoot the target and is cut here. If the cut falls just after a
        // space, an 's' replaces it, so the length stays at the target.
        clue.resize(target);
        if (clue.back() == ' ') clue.back() = 's';
        clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
        return clue;
    }

    const char* Category() { return kCategories[Between(0, kCategories.size() - 1)]; }

private:
    std::mt19937_64 _rng;
};

}  // namespace

std::vector<PuzzleElement> MakePack(size_t count, uint64_t seed) {
    WordMaker maker(seed);
    std::vector<PuzzleElement> pack;
    pack.reserve(count);
    std::unordered_set<std::string> seen;
    while (pack.size() < count) {
        PuzzleElement p(maker.PuzzleText(), maker.Clue(), maker.Category(), "",
                        static_cast<int32_t>(maker.Between(1, 3)));
        // A repeated pair of clue and text is dropped before Index is set, so the indexes run from
        // 0 without gaps.
        if (!seen.insert(p.Clue + '\n' + p.Puzzle).second) continue;
        p.Index = static_cast<int32_t>(pack.size());
        pack.push_back(std::move(p));
    }
    return pack;
}

std::string PuzzleFileText(const std::vector<PuzzleElement>& records) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const PuzzleElement& p : records)
        array.push_back(p);
    return array.dump();
}

std::vector<PuzzleElement> PickUsed(const std::vector<PuzzleElement>& pack, size_t count,
                                    uint64_t seed) {
    // Positions are shuffled, not records: no position is picked twice, and a count above the pack
    // size gives the whole pack.
    std::vector<size_t> order(pack.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::mt19937_64 rng(seed);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<PuzzleElement> used;
    used.reserve(count);
    for (size_t i = 0; i < std::min(count, order.size()); ++i)
        used.push_back(pack[order[i]]);
    return used;
}

}  // namespace bench
