#pragma once
// The flag or emblem of a language, drawn from plain shapes (rectangles, circles, triangles and
// strokes) at any size. Languages spoken in many countries still take the flag a player looks
// for; "unknown" and any code without a flag of its own get a question-mark emblem.
#include <string_view>

#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

namespace scene {

// Builds the icon as a child of `parent` named "Icon_<code>", centred, `size` wide and high
// (flags keep a 3:2 shape inside it).
platform::SceneObject& BuildLanguageIcon(platform::SceneObject& parent, std::string_view code,
                                         platform::Vec2 size);

// An object holding the icon of every given language, one shown at a time (for recycled rows).
platform::SceneObject& BuildLanguageIconHolder(platform::SceneObject& parent, const char* name,
                                               platform::Vec2 at, platform::Vec2 size);
// Shows the icon of `code` in a holder, making it on first use; "unknown" for none.
void ShowLanguageIcon(platform::SceneObject& holder, std::string_view code);

}  // namespace scene
