#pragma once
// The draw pass: walks the active scenes in their drawing order under the deepest camera and
// records what a frame shows into a DrawList. It reads the scene and changes nothing.
#include "platform/render/DrawList.h"

namespace platform {

class Engine;

// Replaces `out` with the frame the engine shows now.
void RecordFrame(const Engine& engine, DrawList& out);

}  // namespace platform
