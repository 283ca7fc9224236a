// Finding what changed between two frames, and the rectangles that cover it.
#include "platform/render/DirtyRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Covers three steps of partial redrawing, each tested alone with plain values. FindChanges
// compares two frames given as lists of numbers and returns the positions that differ in each;
// ShapeBounds turns a draw command into the window rectangle it may touch; DirtyRegion gathers
// rectangles and joins them. The first two run from tables of cases, while the region tests depend
// on the order of the Add calls.
struct ChangeCase {
    std::string what;
    std::vector<uint64_t> before, after;
    // Positions, not values: changedBefore indexes the old list and changedAfter the new one, so
    // something added shows only in the second.
    std::vector<size_t> changedBefore, changedAfter;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.what;
}

class FindChangesTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FindChangesTest, NamesOnlyTheCommandsThatDiffer) {
    const ChangeCase& c = GetParam();
    const ChangedCommands changes = FindChanges(c.before, c.after);
    EXPECT_EQ(changes.before, c.changedBefore);
    EXPECT_EQ(changes.after, c.changedAfter);
}

// Lists of equal length report just the differing places. When the lengths differ, all that lies
// between the common start and the common end is reported: {1,2,3,4} to {1,6,3,7,4} shares 1 and
// 4, leaving {2,3} against {6,3,7}, so the 3 is listed although it is in both. With equal values
// the start is matched first: {5,5,5} to {5,5} names position 2.
INSTANTIATE_TEST_SUITE_P(
    Frames, FindChangesTest,
    ::testing::Values(
        ChangeCase{"nothing", {1, 2, 3}, {1, 2, 3}, {}, {}},
        ChangeCase{"one in the middle", {1, 2, 3, 4}, {1, 9, 3, 4}, {1}, {1}},
        ChangeCase{"two far apart", {1, 2, 3, 4, 5}, {1, 8, 3, 9, 5}, {1, 3}, {1, 3}},
        ChangeCase{"the first and the last", {1, 2, 3}, {7, 2, 8}, {0, 2}, {0, 2}},
        ChangeCase{"one added", {1, 2, 3}, {1, 2, 7, 3}, {}, {2}},
        ChangeCase{"one gone", {1, 2, 3}, {1, 3}, {1}, {}},
        ChangeCase{"one gone of equal ones", {5, 5, 5}, {5, 5}, {2}, {}},
        ChangeCase{"one added and one moved", {1, 2, 3, 4}, {1, 6, 3, 7, 4}, {1, 2}, {1, 2, 3}},
        ChangeCase{"from nothing", {}, {1, 2}, {}, {0, 1}}),
    [](const auto& info) {
        std::string name;
        // GoogleTest does not allow spaces in names, so "one gone" becomes "onegone"; descriptions
        // must still differ once the spaces are dropped.
        for (char ch : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

ImageDraw Picture(Vec2 centre, Vec2 size, float rotation = 0, ImageShape shape = ImageShape::Rect) {
    ImageDraw d{};
    d.centre = centre;
    d.size = size;
    // The braces above leave every field at zero, so scale, fill and alpha need a 1 for the
    // picture to show at all.
    d.scale = {1, 1};
    d.rotation = rotation;
    d.fillAmount = 1;
    d.shape = shape;
    d.alpha = 1;
    return d;
}

// The page at one pixel per unit, the world's origin at the window's centre (270, 480).
const ViewFit kFit = ViewFit::For({0, 0}, {540, 960}, 540, 960);

struct BoundsCase {
    std::string what;
    DrawCommand command;
    ScreenRect expected;
};

void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.what;
}

class ShapeBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// Three pixels of margin on every side, for the round edges.
TEST_P(ShapeBoundsTest, CoverWhatTheShapeDraws) {
    // An empty rectangle and no value differ: a picture with nothing to fill still has bounds,
    // which are empty.
    const std::optional<ScreenRect> bounds = ShapeBounds(GetParam().command, kFit);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(*bounds, GetParam().expected);
}

ParticleDraw Heart(Vec2 at, float size) {
    ParticleDraw p{};
    p.position = at;
    p.size = size;
    p.alpha = 1;
    p.shape = ParticleShape::Heart;
    return p;
}

// For the first picture, 20 by 10 at the centre, x is 270 - 10 - 3 = 257, y is 480 - 5 - 3 = 472,
// and the size is 26 by 16. World y points up and window y down, so moving up by 50 gives 422. A
// quarter turn swaps the sides, and a circle takes the shorter side as its diameter. The heart
// reaches past its nominal size: 28 less the margins is 22, not 20.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeBoundsTest,
    ::testing::Values(
        BoundsCase{"picture", Picture({0, 0}, {20, 10}), {257, 472, 26, 16}},
        BoundsCase{"picture up and right", Picture({100, 50}, {20, 10}), {357, 422, 26, 16}},
        BoundsCase{"stroke turned upright", Picture({0, 0}, {20, 10}, 90), {262, 467, 16, 26}},
        BoundsCase{"circle in a wide box",
                   Picture({0, 0}, {40, 10}, 0, ImageShape::Circle),
                   {262, 472, 16, 16}},
        BoundsCase{"triangle is never turned",
                   Picture({0, 0}, {20, 10}, 90, ImageShape::Triangle),
                   {257, 472, 26, 16}},
        BoundsCase{"nothing left to fill",
                   [] {
                       ImageDraw d = Picture({0, 0}, {20, 10});
                       d.fillAmount = 0;
                       return DrawCommand{d};
                   }(),
                   {}},
        BoundsCase{"heart", Heart({0, 0}, 20), {256, 466, 28, 28}}),
    [](const auto& info) {
        std::string name;
        for (char ch : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(ShapeBoundsTest, TextAndClipsAreLeftToTheBackEnd) {
    EXPECT_FALSE(ShapeBounds(LabelDraw{{}, "CAT"}, kFit).has_value());
    EXPECT_FALSE(ShapeBounds(ClipPush{{0, 0}, {10, 10}}, kFit).has_value());
    EXPECT_FALSE(ShapeBounds(ClipPop{1}, kFit).has_value());
}

TEST(DirtyRegionTest, JoinsWhatMeetsAndKeepsApartWhatDoesNot) {
    DirtyRegion region;
    region.Add({0, 0, 10, 10});
    region.Add({100, 100, 10, 10});
    region.Add({5, 5, 10, 10});  // meets the first
    region.Add({});              // nothing
    ASSERT_EQ(region.Rects().size(), 2u);
    // The joined rectangle goes to the end of the list, so the untouched one has moved to the
    // front.
    EXPECT_EQ(region.Rects()[0], (ScreenRect{100, 100, 10, 10}));
    EXPECT_EQ(region.Rects()[1], (ScreenRect{0, 0, 15, 15}));
    EXPECT_EQ(region.Area(), 100 + 225);
    // A rectangle that joins two others makes one of all three.
    region.Add({8, 8, 100, 100});
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (ScreenRect{0, 0, 110, 110}));
}

TEST(DirtyRegionTest, PastItsLimitTheNewRectangleJoinsTheNearestOne) {
    DirtyRegion region(2);
    region.Add({0, 0, 10, 10});
    region.Add({500, 500, 10, 10});
    // Touches neither rectangle, but a third is not allowed. Joining the first gives 30 by 10,
    // which also covers the unchanged gap from x 10 to 20.
    region.Add({20, 0, 10, 10});  // nearer the first
    ASSERT_EQ(region.Rects().size(), 2u);
    EXPECT_EQ(region.Rects()[0], (ScreenRect{500, 500, 10, 10}));
    EXPECT_EQ(region.Rects()[1], (ScreenRect{0, 0, 30, 10}));
}

}  // namespace
