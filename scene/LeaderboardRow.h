#pragma once
// The template of one leaderboard row (100 units tall): rank, platform icon, nickname over the
// language, score, and the gold frame that marks the player's own row.
#include "platform/scene/SceneObject.h"

namespace scene {

constexpr float kLeaderboardRowWidth = 440;

// Builds the parts of an empty row on `row` and its Leaderboard_CellView.
void BuildLeaderboardRow(platform::SceneObject& row);

}  // namespace scene
