#pragma once
// Prefabs of the letter grids: a row, a puzzle tile and a keyboard key.
#include <utility>

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutGroup.h"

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

// A grid of letter tiles (a puzzle grid or a keyboard) whose rows stack top to bottom under the
// grid's own object; laid out only when the game asks.
template <typename Grid>
Grid& LetterGrid(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                 platform::Prefab row, platform::Prefab tile, int maxColumns, bool orderWords,
                 bool fadeOnShow, float rowSpacing) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.AddComponent<platform::LayoutGroup>(platform::LayoutDirection::Vertical, rowSpacing);
    auto& grid = o.AddComponent<Grid>();
    grid._rowTemplate = std::move(row);
    grid._tileTemplate = std::move(tile);
    grid._maxColumns = maxColumns;
    grid._orderWords = orderWords;
    grid._fadeOnShow = fadeOnShow;
    grid.bAutoStart = false;
    return grid;
}

}  // namespace scene
