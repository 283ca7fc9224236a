#pragma once
// Where the keyboard's focus can go and where a key sends it. An element can take the focus when
// a tap at its centre would reach it: an active, interactable button or text input, inside the
// camera's view, not covered by anything drawn over it (a popup, a card, a list's edge), as the
// interface hit test decides. Nothing has to sign up for it, so every screen and popup is
// reachable as it is built.
//
// Tab walks the elements in reading order (top to bottom, then left to right) and wraps around;
// an arrow goes to the nearest element in its direction and stops at the last one. The geometry
// is kept apart from the scene (plain boxes in, indices out), so it reads and tests as a table.
#include <optional>
#include <vector>

#include "platform/scene/Math.h"

namespace platform {

class Component;
class Engine;

enum class FocusDirection { Left, Right, Up, Down };

// An axis-aligned box in world units (y grows upwards).
struct FocusBox {
    Vec2 centre;
    Vec2 size;
    float Top() const { return centre.y + size.y / 2; }
    float Bottom() const { return centre.y - size.y / 2; }
    float Left() const { return centre.x - size.x / 2; }
    float Right() const { return centre.x + size.x / 2; }
};

// One element that can take the focus: a Button or a TextInput, and its box.
struct FocusTarget {
    Component* element = nullptr;
    FocusBox box;
};

class FocusNavigator {
public:
    // Every element of the engine that can take the focus now, in reading order.
    static std::vector<FocusTarget> Targets(Engine& engine);
    // What the camera the player looks through shows (the deepest, as the renderer picks it);
    // nothing without a camera.
    static std::optional<FocusBox> View(const Engine& engine);
    // Whether `element` (which may since have been destroyed: it is only compared until it is
    // found alive) can still take the focus; its box is written to `box` when it can.
    static bool Reachable(Engine& engine, const Component* element, FocusBox& box);

    // The boxes' indices in reading order: lines from the top, each line from the left. A box
    // joins a line when its centre lies within the height of the line's first box.
    static std::vector<int> ReadingOrder(const std::vector<FocusBox>& boxes);
    // The position after `current` in a list of `count`, wrapping at either end; -1 (none yet)
    // gives the first, or the last going backwards. -1 for an empty list.
    static int Step(int count, int current, bool backwards);
    // The index of the box nearest `from` in `direction`, or -1 when none lies that way. A box
    // counts when its centre is past `from`'s centre that way and it is not further off to the
    // side than it is ahead. Boxes in line with `from` (overlapping it across the way, as the keys
    // of one row do) come before any other; among them the nearest along the way wins, then the
    // one nearest the middle, then the first. The others rank by their distance along the way
    // plus twice their distance across it.
    static int Nearest(const std::vector<FocusBox>& boxes, const FocusBox& from,
                       FocusDirection direction);
};

}  // namespace platform
