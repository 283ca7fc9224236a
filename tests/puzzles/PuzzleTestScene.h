#pragma once
// The bench every puzzle test shares: an engine over a fresh preference store and an assets
// folder that the test writes (or the shipped one), a "Main" scene in which puzzle grids and
// keyboards are built from tiles shaped like the game's, a listener that records what a round
// reports, a scripted random source and a capture of the debug log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/storage/AssetLoader.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/Language.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/LetterWordComponent.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleElement.h"
#include "puzzles/PuzzleFileLoader.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/RoundListener.h"

namespace puzzles_testing {

namespace fs = std::filesystem;
using WordPuzzles::KeyboardComponent;
using WordPuzzles::LetterComponent;
using WordPuzzles::LetterDisplayComponent;
using WordPuzzles::LetterStatus;
using WordPuzzles::LetterWordComponent;
using WordPuzzles::Level;
using WordPuzzles::PuzzleElement;
using WordPuzzles::PuzzleFileLoader;
using WordPuzzles::PuzzleManager;

// A fresh, empty folder for one test; removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        _path = fs::temp_directory_path() /
                ("hangman-puzzles-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Draws that start at 0 (list picks, hints, fill letters, split bits) take the scripted answers in
// order and are recorded; when the script runs out they get 0. Draws from other ranges (the
// tiles' blink countdowns of 5 to 24 s) get their largest value and never eat an answer, so a
// hidden tile blinks first 24 s after it appeared.
class ScriptedRandom : public platform::RandomSource {
public:
    std::deque<int> answers;
    std::vector<int> drawnRanges;  // the exclusive maximum of each draw that started at 0

    void Script(std::initializer_list<int> next) { answers.insert(answers.end(), next); }

    int Range(int minInclusive, int maxExclusive) override {
        if (minInclusive != 0) return maxExclusive > minInclusive ? maxExclusive - 1 : minInclusive;
        drawnRanges.push_back(maxExclusive);
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.pop_front();
        EXPECT_LT(answer, maxExclusive) << "scripted answer outside the range drawn from";
        return answer;
    }
    float Value() override { return 0; }
};

// What a round told the session, in order: "right:<found>", "wrong:<errors>" and "won". Taps are
// forwarded to the round as the session does.
class RoundRecorder : public WordPuzzles::RoundListener {
public:
    Level* level = nullptr;
    std::vector<std::string> taps;
    std::vector<std::string> reports;

    void OnTap(LetterComponent& key) override {
        taps.push_back(key.Letter());
        if (level) level->OnTap(key);
    }
    void WrongLetterSelected(const std::string& errorLetters) override {
        reports.push_back("wrong:" + errorLetters);
    }
    void CorrectLetterSelected(const std::string& foundLetters) override {
        reports.push_back("right:" + foundLetters);
    }
    void FoundAllLetters() override { reports.push_back("won"); }
    bool Won() const { return !reports.empty() && reports.back() == "won"; }
};

// Tile shapes like the game's: a puzzle-grid tile has its image as first child, then its label;
// a key has its label and the right and wrong overlays, switched off.
inline void RowPrefab(platform::SceneObject&) {}

inline void GridTilePrefab(platform::SceneObject& tile) {
    tile.transform().size = {60, 80};
    auto& image = tile.CreateChild("Image").AddComponent<platform::Image>();
    auto& label = tile.CreateChild("Label").AddComponent<platform::Label>();
    auto& letter = tile.AddComponent<LetterWordComponent>();
    letter._background = &image;
    letter._letterText = &label;
    letter._scaler = &tile;
    letter._foundFinalColor = platform::Color::Hex(0xffc107);  // told apart from the found colour
}

// How a grid tile looks: "hidden", "found", "final" (the victory colour) or "missed" (red).
inline std::string Look(const LetterWordComponent& tile) {
    const platform::Color c = tile._background->color;
    if (c == tile._hiddenColor) return "hidden";
    if (c == tile._foundColor) return "found";
    if (c == tile._foundFinalColor) return "final";
    if (c == tile._missedColor) return "missed";
    return "?";
}

inline void KeyPrefab(platform::SceneObject& key) {
    key.transform().size = {50, 70};
    auto& label = key.CreateChild("Label").AddComponent<platform::Label>();
    auto& right = key.CreateChild("Right");
    right.SetActive(false);
    auto& wrong = key.CreateChild("Wrong");
    wrong.SetActive(false);
    auto& letter = key.AddComponent<LetterComponent>();
    letter._letterText = &label;
    letter._rightOverlay = &right;
    letter._wrongOverlay = &wrong;
    letter._button = &key.AddComponent<platform::Button>();
}

inline const WordPuzzles::LanguageList& TestLanguages() {
    static const WordPuzzles::LanguageList languages = [] {
        WordPuzzles::LanguageList list(3);
        list[0].LanguageCode = "en";
        list[0].HasPuzzles = true;
        list[1].LanguageCode = "es";
        list[1].LanguageDisplayName = "Español";
        list[1].HasPuzzles = true;
        list[2].LanguageCode = "fr";  // no puzzles of its own: reads the English ones
        list[2].LanguageDisplayName = "Français";
        return list;
    }();
    return languages;
}

// A bare JSON array of records, as a puzzle file holds it.
inline std::string PuzzleFile(const std::vector<PuzzleElement>& records) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const PuzzleElement& p : records)
        array.push_back(p);
    return array.dump();
}

class PuzzleScene : public ::testing::Test {
protected:
    // Over a fresh assets folder the test fills with WriteAsset, or over `assetsRoot`.
    explicit PuzzleScene(const fs::path& assetsRoot = {})
        : _prefs(_folder.Path() / "prefs.db"),
          _assets(assetsRoot.empty() ? _folder.Path() / "assets" : assetsRoot),
          _engine(platform::EngineServices{&_prefs, nullptr, &_assets, nullptr}),
          _scene(_engine.CreateScene("Main")),
          _scopedRandom(_random) {
        PuzzleFileLoader::ResetKeyboardCache();
    }
    ~PuzzleScene() override { PuzzleFileLoader::ResetKeyboardCache(); }

    // Writes a text asset; `path` includes its extension ("Puzzles/en/puzzles.json").
    void WriteAsset(const std::string& path, const std::string& text) {
        const fs::path file = _folder.Path() / "assets" / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    LetterDisplayComponent& MakeGrid(const std::string& name = "Grid", int maxColumns = 10) {
        auto& object = _scene.Root().CreateChild(name);
        object.SetActive(false);  // configured before it wakes up
        auto& grid = object.AddComponent<LetterDisplayComponent>();
        grid._rowTemplate = RowPrefab;
        grid._tileTemplate = GridTilePrefab;
        grid._maxColumns = maxColumns;
        grid._orderWords = true;
        object.SetActive(true);
        return grid;
    }

    KeyboardComponent& MakeKeyboard(int maxColumns = 13) {
        auto& object = _scene.Root().CreateChild("Keyboard");
        object.SetActive(false);
        auto& keyboard = object.AddComponent<KeyboardComponent>();
        keyboard._rowTemplate = RowPrefab;
        keyboard._tileTemplate = KeyPrefab;
        keyboard._maxColumns = maxColumns;
        keyboard._tapListener = &_recorder;
        object.SetActive(true);
        return keyboard;
    }

    // A manager on its own grid and keyboard, with the round reports going to the recorder.
    PuzzleManager& MakeManager(const std::string& fileName, bool random, bool loop,
                               bool clearOnComplete) {
        if (!_grid) _grid = &MakeGrid("Grid", PuzzleManager::MaxColumns);
        if (!_keyboard) _keyboard = &MakeKeyboard();
        auto& object = _scene.Root().CreateChild("Manager" + std::to_string(++_managers));
        object.SetActive(false);
        auto& manager = object.AddComponent<PuzzleManager>();
        manager._fileName = fileName;
        manager._bRandom = random;
        manager._bLoop = loop;
        manager.ClearOnComplete = clearOnComplete;
        manager._keyboard = _keyboard;
        manager._letterDisplay = _grid;
        manager._languages = &TestLanguages();
        manager._roundListener = &_recorder;
        object.SetActive(true);
        return manager;
    }

    // A round of the manager, watched by the recorder; nullptr when the supply is exhausted.
    Level* StartRound(PuzzleManager& manager) {
        Level* level = manager.StartLevel();
        _recorder.level = level;
        _recorder.reports.clear();
        Frame();
        return level;
    }

    void Frame() { _engine.Tick(1.0f / 60.0f); }

    // A player's tap on the active key showing exactly `letter`; false when there is none or the
    // button refused.
    bool Tap(KeyboardComponent& keyboard, const std::string& letter) {
        Frame();  // keys made by the last layout wire their buttons on their first frame
        for (LetterComponent* key : keyboard.Letters()) {
            if (key->gameObject().ActiveSelf() && key->Letter() == letter)
                return key->_button->Click();
        }
        ADD_FAILURE() << "no key " << letter << " on the keyboard " << Tiles(keyboard);
        return false;
    }

    // The characters of the active tiles, rows separated by "|".
    static std::string Tiles(const LetterDisplayComponent& grid) {
        return Collect(grid, [](const LetterComponent& t) { return t.Letter(); });
    }
    // What the active tiles' labels show, "." for an empty label, rows separated by "|".
    static std::string Shown(const LetterDisplayComponent& grid) {
        return Collect(grid, [](const LetterComponent& t) {
            return t.LabelText().empty() ? std::string(".") : t.LabelText();
        });
    }
    // The active tiles themselves, row by row.
    static std::vector<LetterComponent*> ActiveTiles(const LetterDisplayComponent& grid) {
        std::vector<LetterComponent*> out;
        for (LetterComponent* tile : grid.Letters()) {
            if (tile->gameObject().ActiveInHierarchy()) out.push_back(tile);
        }
        return out;
    }

    TempFolder _folder;
    platform::LogCapture _log;
    platform::PreferenceStore _prefs;
    platform::AssetLoader _assets;
    platform::Engine _engine;
    platform::Scene& _scene;
    ScriptedRandom _random;
    platform::ScopedRandomSource _scopedRandom;
    RoundRecorder _recorder;
    LetterDisplayComponent* _grid = nullptr;
    KeyboardComponent* _keyboard = nullptr;

private:
    template <typename Read>
    static std::string Collect(const LetterDisplayComponent& grid, Read read) {
        std::string out;
        for (platform::SceneObject* row : grid.Rows()) {
            if (!row->ActiveSelf()) continue;
            if (!out.empty()) out += "|";
            for (const auto& child : row->Children()) {
                auto* tile = child->GetComponent<LetterComponent>();
                if (tile && child->ActiveSelf()) out += read(*tile);
            }
        }
        return out;
    }

    int _managers = 0;
};

}  // namespace puzzles_testing
