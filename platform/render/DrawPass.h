#pragma once
// The draw pass: walks the active scenes in their drawing order under the deepest camera and
// records what a frame shows into a DrawList. It reads the scene and changes nothing.
#include "platform/render/DrawList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Engine;

// The most code points a label hands to the text renderer. Shaping, wrapping and shrinking to
// fit cost in proportion to the text, so a text far longer than any box could show (a clue of
// 100,000 characters from a damaged pack) would hold the frame loop for seconds; what is past
// this is cut off and marked with an ellipsis.
inline constexpr size_t kMaxLabelCodePoints = 300;

// The text as a label draws it: unchanged up to kMaxLabelCodePoints code points, else its first
// kMaxLabelCodePoints code points and "…". Reads no more of the text than it keeps.
std::string DrawnLabelText(std::string_view text);

// Replaces `out` with the frame the engine shows now.
void RecordFrame(const Engine& engine, DrawList& out);

}  // namespace platform
