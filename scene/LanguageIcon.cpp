/*
 * Draws language flags out of simple coloured shapes, with a question mark on a disc for codes it
 * has no flag for. ShowLanguageIcon is the way in for a holder that changes language: it reveals
 * the icon already built for a code or has BuildLanguageIcon make it. That function fits a flag
 * frame into the given box and passes its size to one of the drawing helpers. The helpers work in
 * fractions of that size around the centre, and rely on later shapes covering earlier ones.
 */
#include "scene/LanguageIcon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scene {
namespace {

using platform::Color;
using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

const Color kWhite = Color::Hex(0xffffff);

platform::Image& Shape(SceneObject& parent, Vec2 at, Vec2 size, Color color, ImageShape shape,
                       float rotation = 0) {
    // The child count numbers the parts, so names differ as long as nothing is removed from the
    // parent.
    auto& o = parent.CreateChild("Part" + std::to_string(parent.Children().size()));
    o.transform().localPosition = at;
    o.transform().size = size;
    o.transform().localRotation = rotation;
    return o.AddComponent<platform::Image>(color, shape);
}

void Box(SceneObject& flag, Vec2 at, Vec2 size, Color color) {
    Shape(flag, at, size, color, ImageShape::Rect);
}

// Three equal bands across (rows) or down (columns); `weights` widen the middle band.
void Tricolour(SceneObject& flag, Vec2 f, bool rows, Color a, Color b, Color c, float middle = 1) {
    // The outer bands weigh 1 each and the middle one `middle`. With a height of 40 and a middle
    // of 2 the total is 4, so the bands are 10, 20 and 10 high, centred 15 above, at and 15 below
    // the centre.
    const float total = 2 + middle;
    const float span = rows ? f.y : f.x;
    const float edge = span / total;
    const float mid = span * middle / total;
    const float offsets[] = {-(mid + edge) / 2, 0, (mid + edge) / 2};
    const float sizes[] = {edge, mid, edge};
    const Color colours[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Rows run from the top (positive y) down.
        if (rows)
            Box(flag, {0, -offsets[i]}, {f.x, sizes[i]}, colours[i]);
        else
            Box(flag, {offsets[i], 0}, {sizes[i], f.y}, colours[i]);
    }
}

void UnionFlag(SceneObject& flag, Vec2 f) {
    const Color blue = Color::Hex(0x012169);
    const Color red = Color::Hex(0xc8102e);
    Box(flag, {0, 0}, f, blue);
    // The factor turns radians into degrees. A flag of 45 by 30 gives about 33.7 degrees and a
    // diagonal of about 54.
    const float angle = std::atan2(f.y, f.x) * 57.29578f;
    const float diagonal = std::sqrt(f.x * f.x + f.y * f.y);
    const float unit = f.y / 30;
    // Both diagonals come before the upright cross, whose white bar then hides the patch where
    // they overlap. Taking 6 units off the length stops the bars short of the corners.
    for (float a : {angle, -angle}) {
        Shape(flag, {0, 0}, {diagonal - 6 * unit, 6 * unit}, kWhite, ImageShape::Rect, a);
        Shape(flag, {0, 0}, {diagonal - 6 * unit, 2 * unit}, red, ImageShape::Rect, a);
    }
    Box(flag, {0, 0}, {f.x, 10 * unit}, kWhite);
    Box(flag, {0, 0}, {10 * unit, f.y}, kWhite);
    Box(flag, {0, 0}, {f.x, 6 * unit}, red);
    Box(flag, {0, 0}, {6 * unit, f.y}, red);
}

void Portugal(SceneObject& flag, Vec2 f) {
    // The first column spans -0.5 to -0.1 of the width and the second -0.1 to 0.5, so they meet
    // without a gap and the discs below are centred on the seam.
    Box(flag, {-f.x * 0.3f, 0}, {f.x * 0.4f, f.y}, Color::Hex(0x006600));
    Box(flag, {f.x * 0.2f, 0}, {f.x * 0.6f, f.y}, Color::Hex(0xff0000));
    Shape(flag, {-f.x * 0.1f, 0}, {f.y * 0.5f, f.y * 0.5f}, Color::Hex(0xffcc00),
          ImageShape::Circle);
    Shape(flag, {-f.x * 0.1f, 0}, {f.y * 0.3f, f.y * 0.3f}, Color::Hex(0xff0000),
          ImageShape::Circle);
    Box(flag, {-f.x * 0.1f, -f.y * 0.02f}, {f.y * 0.16f, f.y * 0.2f}, kWhite);
}

void Turkey(SceneObject& flag, Vec2 f) {
    const Color red = Color::Hex(0xe30a17);
    Box(flag, {0, 0}, f, red);
    // The crescent is a white disc partly covered by a smaller red one shifted to the right. At 60
    // by 40 the white disc ends at x = -0.2 and the red one at 0.8, which opens the crescent on
    // that side.
    Shape(flag, {-f.x * 0.17f, 0}, {f.y * 0.5f, f.y * 0.5f}, kWhite, ImageShape::Circle);
    Shape(flag, {-f.x * 0.12f, 0}, {f.y * 0.4f, f.y * 0.4f}, red, ImageShape::Circle);
    // The star: two triangles, one over the other, read as five points at this size.
    Shape(flag, {f.x * 0.1f, f.y * 0.03f}, {f.y * 0.26f, f.y * 0.22f}, kWhite,
          ImageShape::Triangle);
    Shape(flag, {f.x * 0.1f, -f.y * 0.04f}, {f.y * 0.2f, f.y * 0.1f}, kWhite, ImageShape::Rect);
}

void Greece(SceneObject& flag, Vec2 f) {
    const Color blue = Color::Hex(0x0d5eaf);
    // Nine stripes run from the top, even ones blue, so the first and last are blue. At a height
    // of 36 each is 4 high and the first is centred at y = 16.
    const float stripe = f.y / 9;
    for (int i = 0; i < 9; ++i)
        Box(flag, {0, f.y / 2 - stripe * (static_cast<float>(i) + 0.5f)}, {f.x, stripe},
            i % 2 == 0 ? blue : kWhite);
    // The corner square is five stripes high and drawn last, over the stripes, with its upper left
    // corner on the flag's.
    const float canton = stripe * 5;
    const Vec2 c{-f.x / 2 + canton / 2, f.y / 2 - canton / 2};
    Box(flag, c, {canton, canton}, blue);
    Box(flag, c, {canton, stripe}, kWhite);
    Box(flag, c, {stripe, canton}, kWhite);
}

void Unknown(SceneObject& icon, Vec2 size) {
    // The smaller side sets the diameter, so the disc stays round in an oblong box.
    const float d = std::min(size.x, size.y);
    auto& disc = Shape(icon, {0, 0}, {d, d}, Color::Hex(0x9e9e9e), ImageShape::Circle);
    (void)disc;
    auto& mark = icon.CreateChild("Mark");
    mark.transform().size = {d, d};
    mark.AddComponent<platform::Label>("?", d * 0.7f, kWhite).bold = true;
}

}  // namespace

// Codes are compared exactly, in lower case; "EN" would get the question mark. The flag takes the
// largest 3:2 area that fits: a box of 60 by 60 and one of 90 by 40 both give 60 by 40.
SceneObject& BuildLanguageIcon(SceneObject& parent, std::string_view code, Vec2 size) {
    auto& icon = parent.CreateChild("Icon_" + std::string(code));
    icon.transform().size = size;
    // Flags keep 3:2 inside the box, with a thin frame so a white band stays visible on paper.
    const Vec2 f =
        size.x / size.y > 1.5f ? Vec2{size.y * 1.5f, size.y} : Vec2{size.x, size.x / 1.5f};
    auto& frame = icon.CreateChild("Flag");
    frame.transform().size = f;
    if (code == "en") {
        UnionFlag(frame, f);
    } else if (code == "es") {
        Tricolour(frame, f, true, Color::Hex(0xaa151b), Color::Hex(0xf1bf00), Color::Hex(0xaa151b),
                  2);
    } else if (code == "fr") {
        Tricolour(frame, f, false, Color::Hex(0x002395), kWhite, Color::Hex(0xed2939));
    } else if (code == "it") {
        Tricolour(frame, f, false, Color::Hex(0x009246), kWhite, Color::Hex(0xce2b37));
    } else if (code == "de") {
        Tricolour(frame, f, true, Color::Hex(0x000000), Color::Hex(0xdd0000), Color::Hex(0xffce00));
    } else if (code == "nl") {
        Tricolour(frame, f, true, Color::Hex(0xae1c28), kWhite, Color::Hex(0x21468b));
    } else if (code == "ru") {
        Tricolour(frame, f, true, kWhite, Color::Hex(0x0039a6), Color::Hex(0xd52b1e));
    } else if (code == "pt") {
        Portugal(frame, f);
    } else if (code == "tr") {
        Turkey(frame, f);
    } else if (code == "el") {
        Greece(frame, f);
    } else {
        // The question mark goes on the icon itself, and the early return leaves the unused frame
        // without a border.
        frame.SetActive(false);
        Unknown(icon, size);
        return icon;
    }
    // Added after the bands so that its outline lies over them; the fill is fully transparent.
    auto& border = Shape(frame, {0, 0}, f, Color{0, 0, 0, 0}, ImageShape::Rect);
    border.outline = Color::Hex(0x2b2b2b, 0.5f);
    border.outlineWidth = 1.5f;
    return icon;
}

// The holder starts empty; its size is what ShowLanguageIcon later builds icons to.
SceneObject& BuildLanguageIconHolder(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    auto& holder = parent.CreateChild(name);
    holder.transform().localPosition = at;
    holder.transform().size = size;
    return holder;
}

// Icons are found by name, so the prefix must match the one in BuildLanguageIcon. Each child with
// another name is switched off, not destroyed, so going from "en" to "fr" and back builds two
// icons and reuses the first. An empty code counts as "unknown".
void ShowLanguageIcon(SceneObject& holder, std::string_view code) {
    const std::string wanted = "Icon_" + std::string(code.empty() ? "unknown" : code);
    bool found = false;
    for (const auto& child : holder.Children()) {
        const bool match = child->Name() == wanted;
        child->SetActive(match);
        found = found || match;
    }
    if (!found) BuildLanguageIcon(holder, code.empty() ? "unknown" : code, holder.transform().size);
}

}  // namespace scene
