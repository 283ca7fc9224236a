#include "scene/MarkColours.h"

#include "scene/Palette.h"

namespace scene {

MarkColours MarkColours::Usual() {
    return {Palette::Right, Palette::Missed, Palette::Found, Palette::FoundFinal, Palette::Missed};
}

MarkColours MarkColours::ColourBlindSafe() {
    // Blue against orange stays apart for red-green and blue-yellow deficiencies alike, and the
    // two differ in lightness too.
    return {Palette::SafeRight, Palette::SafeWrong, Palette::SafeFound, Palette::SafeRight,
            Palette::SafeWrong};
}

}  // namespace scene
