#pragma once
// Prefabs of the letter grids: a row, a puzzle tile and a keyboard key.
#include "platform/scene/SceneObject.h"

namespace scene {

constexpr float kTileWidth = 46;
constexpr float kTileHeight = 58;
constexpr float kKeyWidth = 40;
constexpr float kKeyHeight = 58;
constexpr float kTileGap = 4;
constexpr float kKeyGap = 1.5f;

platform::Prefab GridRowPrefab(float height, float spacing);
platform::Prefab PuzzleTilePrefab();
platform::Prefab KeyPrefab();

}  // namespace scene
