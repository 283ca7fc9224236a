/*
 * Keeps the two reading aids, loads them from the preference store on Awake and puts them into
 * effect on the camera and the letter grids. Each setter stores its value and calls Apply, which
 * sets the text scale, swaps the mark colours and notes the pool size of each grid. LateUpdate
 * compares those sizes and applies again when one has changed. The scene must set the grids and
 * the camera before Awake, or the first Apply misses them.
 */
#include "scene/AccessOptions.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/LetterWordComponent.h"

namespace scene {

// Clamping first keeps the subtraction from going below zero; adding half a step rounds to the
// nearest. 114 gives (14 + 5) / 10 = 1 step, so 110; 115 gives 2 steps, so 120; 170 is clamped to
// 150.
int AccessOptions::ValidTextPercent(int percent) {
    const int clamped = std::clamp(percent, kMinTextPercent, kMaxTextPercent);
    const int steps = (clamped - kMinTextPercent + kTextPercentStep / 2) / kTextPercentStep;
    return kMinTextPercent + steps * kTextPercentStep;
}

void AccessOptions::Awake() {
    platform::PreferenceStore& store = services().Preferences();
    _colourBlind = store.GetBool(kColourBlindKey, false);
    const int stored = store.GetInt(kTextScaleKey, kMinTextPercent);
    _textPercent = ValidTextPercent(stored);
    // The corrected size is used but not written back, so the warning returns at each start until
    // the player sets a size.
    if (_textPercent != stored)
        platform::Log::Warning("The stored text size " + std::to_string(stored) +
                               " % is not one the game offers; using " +
                               std::to_string(_textPercent) + " %.");
    Apply();
}

void AccessOptions::SetColourBlindSafe(bool on) {
    _colourBlind = on;
    services().Preferences().SetBool(kColourBlindKey, on);
    Apply();
}

void AccessOptions::SetTextPercent(int percent) {
    _textPercent = ValidTextPercent(percent);
    services().Preferences().SetInt(kTextScaleKey, _textPercent);
    Apply();
}

void AccessOptions::LateUpdate() {
    // A grid that made new tiles since: they came from the prefab in the usual colours.
    for (size_t i = 0; i < grids.size() && i < _poolSizes.size(); ++i) {
        // One Apply covers all the grids and notes their new sizes, so the loop can stop here and
        // the next frame finds no difference.
        if (grids[i] && grids[i]->PoolSize() != _poolSizes[i]) {
            Apply();
            return;
        }
    }
}

void AccessOptions::Apply() {
    if (camera) camera->textScale = static_cast<float>(_textPercent) / 100.0f;
    const MarkColours to = Colours();
    // Tiles may wear either palette: new ones the usual colours, older ones those applied before.
    // Both are therefore mapped to the target; the pass whose two palettes are equal changes
    // nothing.
    Recolour(MarkColours::Usual(), to);
    Recolour(MarkColours::ColourBlindSafe(), to);
    _poolSizes.clear();
    // A null grid still takes a place, so the indexes here match those of grids in LateUpdate.
    for (const auto* grid : grids)
        _poolSizes.push_back(grid ? grid->PoolSize() : 0);
}

void AccessOptions::Recolour(const MarkColours& from, const MarkColours& to) {
    // Colours are matched exactly, so one that is not in the palette being replaced stays as it
    // is.
    auto swap = [](platform::Color& c, platform::Color was, platform::Color now) {
        if (c == was) c = now;
    };
    for (auto* grid : grids) {
        if (!grid) continue;
        for (WordPuzzles::LetterComponent* letter : grid->Letters()) {
            if (auto* tile = dynamic_cast<WordPuzzles::LetterWordComponent*>(letter)) {
                // The tile's shown colour follows: a found tile turns the new found colour.
                if (tile->_background) {
                    platform::Color& shown = tile->_background->color;
                    // The else branches stop a colour that was just replaced from being matched
                    // again as another mark.
                    if (shown == from.found) {
                        shown = to.found;
                    } else if (shown == from.foundFinal) {
                        shown = to.foundFinal;
                    } else if (shown == from.missed) {
                        shown = to.missed;
                    }
                }
                swap(tile->_foundColor, from.found, to.found);
                swap(tile->_foundFinalColor, from.foundFinal, to.foundFinal);
                swap(tile->_missedColor, from.missed, to.missed);
                continue;
            }
            if (letter->_rightOverlay)
                if (auto* image = letter->_rightOverlay->GetComponent<platform::Image>())
                    swap(image->color, from.right, to.right);
            if (letter->_wrongOverlay)
                if (auto* image = letter->_wrongOverlay->GetComponent<platform::Image>())
                    swap(image->color, from.wrong, to.wrong);
        }
    }
}

}  // namespace scene
