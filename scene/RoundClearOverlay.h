#pragma once
// The short "round clear" card laid over the whole game view between rounds: it ticks the
// chest meter's checks one by one while the next round gets ready underneath, over a bar that
// drains for as long as the card stays.
#include "framework/profile/CountdownComponent.h"
#include "platform/scene/SceneObject.h"
#include "scene/ChestScreen.h"
#include "session/SessionParts.h"

namespace scene {

// The card's countdown goes to `countdown`: the game starts it as the card comes in.
session::RoundClearParts BuildRoundClearOverlay(platform::SceneObject& view,
                                                ZYR::CountdownComponent*& countdown);

// How long the card stays before it fades: its ticks in, and a second to read them.
constexpr float kRoundClearSeconds = 0.5f + 0.25f * kChestMeterChecks + 1.0f;

}  // namespace scene
