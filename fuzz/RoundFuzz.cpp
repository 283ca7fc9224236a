// One round played from random taps: the first line of the input is the puzzle (a built-in one
// when it does not fit the grid), each later byte a tap on a key, a hint, a revive or a frame.
// The scene, keyboard, grid and round are built once and reused, as a supply manager does.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/scene/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/LetterWordComponent.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/RoundListener.h"

using namespace WordPuzzles;

namespace {

// Plays one puzzle per input on a real scene. Round builds the engine, grid, keyboard and Level
// once and ties them together; a key press reaches this listener, which passes it to the Level.
// Each run starts a level on those same objects, whatever state the last input left them in, and
// then turns the remaining bytes into moves.
class Listener : public RoundListener {
public:
    // Null until Round is fully built; a tap before that is dropped.
    Level* level = nullptr;
    bool won = false;
    void OnTap(LetterComponent& key) override {
        if (level) level->OnTap(key);
    }
    void WrongLetterSelected(const std::string&) override {}
    void CorrectLetterSelected(const std::string&) override {}
    void FoundAllLetters() override { won = true; }
};

void Row(platform::SceneObject&) {}

void GridTile(platform::SceneObject& tile) {
    tile.transform().size = {60, 80};
    auto& image = tile.CreateChild("Image").AddComponent<platform::Image>();
    auto& label = tile.CreateChild("Label").AddComponent<platform::Label>();
    auto& letter = tile.AddComponent<LetterWordComponent>();
    letter._background = &image;
    letter._letterText = &label;
    letter._scaler = &tile;
}

void Key(platform::SceneObject& key) {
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

struct Round {
    platform::Engine engine;
    platform::Scene& scene = engine.CreateScene("Main");
    Listener listener;
    KeyboardComponent* keyboard = nullptr;
    LetterDisplayComponent* grid = nullptr;
    // Members are built in order of declaration, so the listener exists before the Level takes its
    // address.
    Level level{&listener};

    Round() {
        auto& gridObject = scene.Root().CreateChild("Grid");
        // The object stays inactive until the component's templates and limits are set, and is
        // switched on only then. The keyboard below follows the same order.
        gridObject.SetActive(false);
        grid = &gridObject.AddComponent<LetterDisplayComponent>();
        grid->_rowTemplate = Row;
        grid->_tileTemplate = GridTile;
        grid->_maxColumns = PuzzleManager::MaxColumns;
        grid->_orderWords = true;
        gridObject.SetActive(true);
        auto& keyboardObject = scene.Root().CreateChild("Keyboard");
        keyboardObject.SetActive(false);
        keyboard = &keyboardObject.AddComponent<KeyboardComponent>();
        keyboard->_rowTemplate = Row;
        keyboard->_tileTemplate = Key;
        keyboard->_maxColumns = 13;
        keyboard->_tapListener = &listener;
        keyboardObject.SetActive(true);
        keyboard->SetKeyboard("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
        listener.level = &level;
    }
    // A fixed step keeps the scene's time independent of how fast the target runs.
    void Frame() { engine.Tick(1.0f / 60.0f); }
};

Round& TheRound() {
    static Round round;
    return round;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    TheRound();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Round& round = TheRound();
    const std::string_view text = fuzzing::AsText(data, size);
    // With no newline, find gives npos and min brings it down to the text's size: the whole input
    // is the puzzle and the loop below runs no moves.
    const size_t lineEnd = std::min(text.find('\n'), text.size());
    std::string puzzle(text.substr(0, lineEnd));
    // The supplies hand out only valid texts that fit the grid; anything else plays a fixed one.
    if (!platform::text::IsValidUtf8(puzzle) || platform::text::Trim(puzzle).empty() ||
        platform::text::Length(puzzle) > static_cast<size_t>(PuzzleManager::MaxChars))
        puzzle = "CAFÉ AÑO";
    round.listener.won = false;
    // Nfc joins a letter and its combining accent: N followed by U+0303 becomes the single
    // character Ñ.
    round.level.StartLevel(PuzzleElement(platform::text::Nfc(puzzle), "Clue", "Fuzz"),
                           round.keyboard, round.grid);
    round.Frame();
    for (size_t i = lineEnd + 1; i < text.size(); ++i) {
        // Plain char may be signed, and then 0xFF would read as -1 and match none of the tests
        // below.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0xFF) {
            round.level.UseHint();
        } else if (byte == 0xFE) {
            // The exact values are tested before the range, since 0xFE and 0xFF are also at least
            // 0xF0.
            round.level.ResetLevelRevive();
        } else if (byte >= 0xF0) {
            round.Frame();
        } else {
            const auto keys = round.keyboard->Letters();
            if (keys.empty()) continue;
            // The remainder maps any byte to a key: with 27 keys, byte 65 picks index 11. The
            // empty check above prevents a division by zero.
            LetterComponent* key = keys[byte % keys.size()];
            // The press goes through the button, as a player's would; a hidden key ignores its
            // byte.
            if (key->gameObject().ActiveInHierarchy() && key->_button) key->_button->Click();
        }
    }
    // Gives the last move a frame of its own before the next input starts a new level.
    round.Frame();
    return 0;
}
