#pragma once
// A language's icon as a round badge with its code ("EN", "ES") on a colour of its own. It
// stands in wherever the game shows a language icon until the drawn flags and emblems replace it:
// every caller goes through ShowLanguageBadge, so the swap is one function.
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "puzzles/Language.h"

namespace scene {

// An empty badge of the given diameter; ShowLanguageBadge fills it.
platform::SceneObject& LanguageBadge(platform::SceneObject& parent, const char* name,
                                     platform::Vec2 at, float diameter);
void ShowLanguageBadge(platform::SceneObject& badge, const WordPuzzles::Language& language);

}  // namespace scene
