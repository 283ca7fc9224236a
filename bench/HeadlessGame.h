#pragma once
// A headless engine for the puzzle benchmarks: a real preference store in a fresh folder, an asset
// loader over a pack written there, and a "Main" scene holding a puzzle grid and a keyboard built
// from the game's own prefabs with the main scene's settings, plus the puzzle supplies.
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "platform/scene/Engine.h"
#include "platform/storage/AssetLoader.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/PuzzleElement.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/RoundListener.h"
#include "services/ControllerSession.h"

namespace bench {

class HeadlessGame {
public:
    // Writes Puzzles/en/puzzles.json (the records as a bare array) and Puzzles/en/Keyboard, then
    // loads the scene.
    explicit HeadlessGame(const std::vector<WordPuzzles::PuzzleElement>& pack);
    explicit HeadlessGame(const std::string& puzzleFileText);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::PreferenceStore& Store() { return *_store; }
    const BenchFolder& Folder() const { return _folder; }

    // A new supply of the general puzzle file, wired to the grid and keyboard as the main scene
    // wires it (cycling, random), not yet initialised.
    WordPuzzles::PuzzleManager& NewSupply();
    // Destroys a supply at the end of the next frame.
    void DropSupply(WordPuzzles::PuzzleManager& supply);

    void Frame() { _engine->Tick(1.0f / 60.0f); }

private:
    // The session's side of a round, with nobody listening.
    struct QuietListener : WordPuzzles::RoundListener {
        void OnTap(WordPuzzles::LetterComponent&) override {}
        void WrongLetterSelected(const std::string&) override {}
        void CorrectLetterSelected(const std::string&) override {}
        void FoundAllLetters() override {}
    };

    void Build(platform::Scene& scene);

    std::unique_ptr<ZYR::ControllerSession> _controllers;
    BenchFolder _folder;
    std::unique_ptr<platform::PreferenceStore> _store;
    std::unique_ptr<platform::AssetLoader> _assets;
    std::unique_ptr<platform::Engine> _engine;
    QuietListener _listener;
    platform::SceneObject* _supplies = nullptr;
    WordPuzzles::LetterDisplayComponent* _grid = nullptr;
    WordPuzzles::KeyboardComponent* _keyboard = nullptr;
    int _supplyCount = 0;
};

}  // namespace bench
