/*
 * Starts a small game without a display for benchmarks to load supplies into. The constructor
 * writes the pack and keyboard files first, then builds the store, the asset loader and the engine
 * over that folder, and loads a scene whose Build fills in the grid, keyboard and supply parent.
 * NewSupply relies on those pointers, and each supply shares the one grid, keyboard and listener.
 */
#include "bench/HeadlessGame.h"

#include "bench/PuzzlePack.h"
#include "scene/Prefabs.h"

namespace bench {

HeadlessGame::HeadlessGame(const std::vector<WordPuzzles::PuzzleElement>& pack)
    : HeadlessGame(PuzzleFileText(pack)) {}

HeadlessGame::HeadlessGame(const std::string& puzzleFileText) {
    // A fresh keyboard cache and controllers for every game, reset again when it ends.
    _controllers = std::make_unique<ZYR::ControllerSession>();
    _folder.Write("assets/Puzzles/en/puzzles.json", puzzleFileText);
    _folder.Write("assets/Puzzles/en/Keyboard.txt", kKeyboardFile);
    _store =
        std::make_unique<platform::PreferenceStore>(_folder.Path() / "data" / "preferences.sqlite");
    _assets = std::make_unique<platform::AssetLoader>(_folder.Path() / "assets");
    platform::EngineServices services;
    services.preferences = _store.get();
    services.assets = _assets.get();
    _engine = std::make_unique<platform::Engine>(services);
    _engine->RegisterScene("Main", [this](platform::Scene& scene) { Build(scene); });
    _engine->LoadScene("Main");
    Frame();
}

// The engine goes first because its scene's components point to the listener, the store and the
// controllers. Left to member order, _listener, declared after _engine, would be destroyed before
// it.
HeadlessGame::~HeadlessGame() {
    _engine.reset();
    _controllers.reset();
}

void HeadlessGame::Build(platform::Scene& scene) {
    auto& view = scene.Root().CreateChild("GameView");
    _grid = &scene::LetterGrid<WordPuzzles::LetterDisplayComponent>(
        view, "PuzzleGrid", {0, 0}, scene::GridRowPrefab(scene::kTileHeight, scene::kTileGap),
        scene::PuzzleTilePrefab(), 10, true, true, scene::kTileGap);
    _keyboard = &scene::LetterGrid<WordPuzzles::KeyboardComponent>(
        view, "Keyboard", {0, 0}, scene::GridRowPrefab(scene::kKeyHeight, scene::kKeyGap),
        scene::KeyPrefab(), 13, false, false, 6);
    _keyboard->_tapListener = &_listener;
    _supplies = &scene.Root().CreateChild("Supplies");
}

WordPuzzles::PuzzleManager& HeadlessGame::NewSupply() {
    // The counter is never reset, so names stay distinct (General1, General2) even while a dropped
    // supply still waits for its frame.
    auto& o = _supplies->CreateChild("General" + std::to_string(++_supplyCount));
    auto& supply = o.AddComponent<WordPuzzles::PuzzleManager>();
    supply._fileName = "puzzles";
    supply.ClearOnComplete = true;
    supply._bLoop = true;
    supply._bRandom = true;
    supply._roundListener = &_listener;
    supply._keyboard = _keyboard;
    supply._letterDisplay = _grid;
    return supply;
}

void HeadlessGame::DropSupply(WordPuzzles::PuzzleManager& supply) {
    // The object is destroyed at the end of the next frame, so the caller has to run Frame()
    // before its memory is given back.
    supply.gameObject().Destroy();
}

}  // namespace bench
