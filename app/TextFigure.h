#pragma once
// The stick figure as text for the terminal: the gallows, then the figure's parts in the order
// the game view draws them (rope, head, hat, torso, left arm, right arm, left leg, right leg).
#include <string>

namespace app {

class TextFigure {
public:
    static constexpr int kParts = 8;
    // The drawing with the first `parts` parts (clamped to 0..kParts), one line per row, each
    // ended by a new line.
    static std::string Draw(int parts);
};

}  // namespace app
