#pragma once
// The colours that say right, wrong, found and missed on the keys and the letter tiles: the usual
// green and red, or a palette that people with the common colour vision deficiencies (red-green
// above all) still tell apart: sky blue for right, orange for wrong. The letters are ink on all of
// them, and the marks (a tick, a stroke, a cross) say the same by shape.
#include "platform/scene/Math.h"

namespace scene {

struct MarkColours {
    platform::Color right;       // a right key
    platform::Color wrong;       // a wrong key, light enough for its ink letter
    platform::Color found;       // a found tile
    platform::Color foundFinal;  // the tiles of a won round
    platform::Color missed;      // a tile the player missed, shown when the round is lost

    static MarkColours Usual();
    static MarkColours ColourBlindSafe();
    static MarkColours For(bool colourBlindSafe) {
        return colourBlindSafe ? ColourBlindSafe() : Usual();
    }
};

}  // namespace scene
