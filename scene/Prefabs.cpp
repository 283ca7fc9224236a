#include "scene/Prefabs.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "puzzles/LetterWordComponent.h"
#include "scene/Palette.h"
#include "scene/PencilMarks.h"

namespace scene {

platform::Prefab GridRowPrefab(float height, float spacing) {
    return [height, spacing](platform::SceneObject& row) {
        row.transform().size = {520, height};
        row.AddComponent<platform::LayoutGroup>(platform::LayoutDirection::Horizontal, spacing);
    };
}

platform::Prefab PuzzleTilePrefab() {
    return [](platform::SceneObject& tile) {
        tile.transform().size = {kTileWidth, kTileHeight};
        // The first child image is the pencil line under the letter; a space tile hides it.
        auto& line = tile.CreateChild("Line");
        line.transform().size = {kTileWidth - 8, 4};
        line.transform().localPosition = {0, -kTileHeight / 2 + 6};
        line.AddComponent<platform::Image>(Palette::Pencil, platform::ImageShape::Rect);
        auto& background =
            tile.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
        background.cornerRadius = 8;
        auto& labelObject = tile.CreateChild("Label");
        labelObject.transform().size = {kTileWidth, kTileHeight};
        auto& label = labelObject.AddComponent<platform::Label>("", 34, Palette::Ink);
        label.bold = true;
        auto& letter = tile.AddComponent<WordPuzzles::LetterWordComponent>();
        letter._letterText = &label;
        letter._background = &background;
        letter._scaler = &tile;
        letter._hiddenColor = Palette::Card;
        letter._foundColor = Palette::Found;
        letter._foundFinalColor = Palette::FoundFinal;
        letter._missedColor = Palette::Missed;
        // Found and missed also differ by shape: a tick, or a cross, in the top corner.
        // On a badge over the corner: a letter at the largest text size fills most of the tile.
        const platform::Vec2 corner{kTileWidth / 2 - 5, kTileHeight / 2 - 4};
        letter._foundMark = &MarkBadge(tile, "FoundMark", corner, 18);
        PencilTick(*letter._foundMark, "Tick", {0, 0}, 11, Palette::Ink);
        letter._missedMark = &MarkBadge(tile, "MissedMark", corner, 18);
        PencilCross(*letter._missedMark, "Cross", {0, 0}, 10, Palette::Ink);
        letter._foundMark->SetActive(false);
        letter._missedMark->SetActive(false);
    };
}

platform::Prefab KeyPrefab() {
    return [](platform::SceneObject& key) {
        key.transform().size = {kKeyWidth, kKeyHeight};
        auto& background =
            key.AddComponent<platform::Image>(Palette::Key, platform::ImageShape::RoundedRect);
        background.cornerRadius = 7;
        background.outline = Palette::SoftInk;
        background.outlineWidth = 1.5f;
        auto overlay = [&key](const char* name, platform::Color color) -> platform::SceneObject& {
            auto& o = key.CreateChild(name);
            o.transform().size = {kKeyWidth, kKeyHeight};
            auto& image = o.AddComponent<platform::Image>(color, platform::ImageShape::RoundedRect);
            image.cornerRadius = 7;
            o.SetActive(false);
            return o;
        };
        auto& right = overlay("Right", Palette::Right);
        // Light enough that the letter keeps reading on it.
        auto& wrong = overlay("Wrong", Palette::Missed);
        auto& labelObject = key.CreateChild("Label");
        labelObject.transform().size = {kKeyWidth, kKeyHeight};
        auto& label = labelObject.AddComponent<platform::Label>("", 26, Palette::Ink);
        label.bold = true;
        // A right key has a tick on a badge over its corner, a wrong one a pencil stroke across
        // the whole key (one through the letter alone would make an O read as the letter Ø);
        // both are drawn over the letter.
        auto& tick = MarkBadge(key, "RightMark", {kKeyWidth / 2 - 5, kKeyHeight / 2 - 4}, 18);
        PencilTick(tick, "Tick", {0, 0}, 11, Palette::Ink);
        auto& stroke = PencilStroke(key, "WrongMark", {-kKeyWidth / 2 + 3, -kKeyHeight / 2 + 17},
                                    {kKeyWidth / 2 - 3, kKeyHeight / 2 - 17}, 3, Palette::Ink);
        tick.SetActive(false);
        stroke.SetActive(false);
        auto& button = key.AddComponent<platform::Button>();
        auto& letter = key.AddComponent<WordPuzzles::LetterComponent>();
        letter._button = &button;
        letter._letterText = &label;
        letter._rightOverlay = &right;
        letter._wrongOverlay = &wrong;
        letter._rightMark = &tick;
        letter._wrongMark = &stroke;
    };
}

}  // namespace scene
