#pragma once
// The player's reading aids, kept in the preference store with the other settings: the
// colour-blind-safe palette for the keys and tiles, and the text size (100 % to 150 % in steps of
// 10 %), which the camera applies to every label. Tiles made later (a longer puzzle grows the
// pool) get the palette too.
#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "scene/MarkColours.h"

namespace platform {
class Camera;
}

namespace WordPuzzles {
class LetterDisplayComponent;
}

namespace scene {

class AccessOptions : public platform::Component {
public:
    static constexpr const char* kColourBlindKey = "_colourBlindPalette";
    static constexpr const char* kTextScaleKey = "_textScalePercent";
    static constexpr int kMinTextPercent = 100;
    static constexpr int kMaxTextPercent = 150;
    static constexpr int kTextPercentStep = 10;

    // What the options recolour and rescale; set by the scene.
    std::vector<WordPuzzles::LetterDisplayComponent*> grids;
    platform::Camera* camera = nullptr;

    bool ColourBlindSafe() const { return _colourBlind; }
    void SetColourBlindSafe(bool on);
    int TextPercent() const { return _textPercent; }
    // Snapped to a step and kept between the smallest and the largest size.
    void SetTextPercent(int percent);
    void StepTextPercent(int steps) { SetTextPercent(_textPercent + steps * kTextPercentStep); }
    MarkColours Colours() const { return MarkColours::For(_colourBlind); }

    // A stored size read back: outside 100..150 or off the steps it is taken to the nearest size
    // offered.
    static int ValidTextPercent(int percent);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    void Recolour(const MarkColours& from, const MarkColours& to);

    bool _colourBlind = false;
    int _textPercent = kMinTextPercent;
    std::vector<size_t> _poolSizes;  // of the grids, when the palette was last applied
};

}  // namespace scene
