#pragma once
// Marks drawn as pencil strokes (thin turned bars, which the renderer draws with round ends): a
// tick, a stroke through a letter and a small cross. They say right, wrong and missed by their
// shape, whatever the colours around them.
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

namespace scene {

// One stroke from `from` to `to` (local to `parent`), `width` thick, on its own child object.
platform::SceneObject& PencilStroke(platform::SceneObject& parent, const char* name,
                                    platform::Vec2 from, platform::Vec2 to, float width,
                                    platform::Color color);
// A tick about `centre`, `size` wide: a short stroke down to the low point, a long one up.
platform::SceneObject& PencilTick(platform::SceneObject& parent, const char* name,
                                  platform::Vec2 centre, float size, platform::Color color);
// A round paper badge with an ink rim about `centre`, for a mark to sit on where the letter
// leaves no room: it reads on any fill and over any letter.
platform::SceneObject& MarkBadge(platform::SceneObject& parent, const char* name,
                                 platform::Vec2 centre, float diameter);
// A cross about `centre`, `size` wide.
platform::SceneObject& PencilCross(platform::SceneObject& parent, const char* name,
                                   platform::Vec2 centre, float size, platform::Color color);

}  // namespace scene
