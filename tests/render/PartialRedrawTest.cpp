// The SDL back end mends its kept picture where a frame changed: what it mends must come out
// pixel for pixel as the same frame drawn whole, and a frame that changed much is drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Draws one small page into surfaces in memory and compares the results byte for byte, with no
// window needed. One renderer keeps its surface over two frames and may mend it, while a fresh one
// has no earlier frame and so draws the same page whole. LastRedrawn tells the two ways apart: it
// is empty after a whole draw and otherwise lists the mended rectangles. The renderers get bare
// pointers, so each surface is declared before its renderer and outlives it.
Surface Picture(int width, int height) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                   &SDL_FreeSurface);
}

// How many pixels of two pictures of one size differ.
int Differing(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in 32-bit
        // pixels. This relies on the four-byte format chosen in Picture and on b being at least as
        // large as a.
        const auto* ra = static_cast<const uint32_t*>(a->pixels) + y * (a->pitch / 4);
        const auto* rb = static_cast<const uint32_t*>(b->pixels) + y * (b->pitch / 4);
        for (int x = 0; x < a->w; ++x)
            count += ra[x] != rb[x];
    }
    return count;
}

// A page like the game's: paper, a panel with a rounded box and a label, a turned pencil stroke,
// a small figure and a heart.
struct Page {
    // Owns the scene; the pointers below only refer into it and are valid as long as it lives.
    Engine engine;
    SceneObject* root = nullptr;
    Camera* camera = nullptr;
    SceneObject* figure = nullptr;
    SceneObject* stroke = nullptr;
    Label* label = nullptr;
    ParticleEffect* hearts = nullptr;

    // The label's object is a child of the panel, and the change that grows the panel relies on
    // this: it reaches the panel through the label's parent.
    Page() {
        root = &engine.CreateScene("Main").Root();
        auto& cam = root->CreateChild("Camera");
        camera = &cam.AddComponent<Camera>();
        auto& paper = cam.AddComponent<PaperFilter>();
        paper.type = 2;
        paper.backgroundColor = Color::Hex(0xd0e0ff);
        auto& panel = root->CreateChild("Panel");
        panel.transform().size = {300, 120};
        auto& box = panel.AddComponent<Image>();
        box.shape = ImageShape::RoundedRect;
        box.cornerRadius = 12;
        box.outlineWidth = 2;
        box.color = Color::Hex(0xf4ead8);
        auto& text = panel.CreateChild("Text");
        text.transform().size = {280, 60};
        label = &text.AddComponent<Label>("HANGMAN");
        label->fontSize = 40;
        stroke = &root->CreateChild("Stroke");
        stroke->transform().size = {6, 140};
        stroke->transform().SetPosition({-150, -200});
        stroke->transform().SetRotation(30);
        stroke->AddComponent<Image>().color = Color::Hex(0x333333);
        figure = &root->CreateChild("Figure");
        figure->transform().size = {40, 30};
        figure->transform().SetPosition({60, -250});
        auto& body = figure->AddComponent<Image>();
        body.shape = ImageShape::Circle;
        body.color = Color::Hex(0x8a5a2a);
        body.outlineWidth = 1.5f;
        hearts = &root->CreateChild("Hearts").AddComponent<ParticleEffect>();
    }
    void EmitOneHeart() {
        StdRandomSource fixed(7);
        Random::SetSource(&fixed);
        hearts->Emit(1);
        // The source is a local variable, so it must be taken out before the function returns, or
        // later random calls would use a dead object. The fixed seed makes the heart the same in
        // every run.
        Random::SetSource(nullptr);
    }
};

struct Change {
    std::string what;
    // Runs once, between the first and second frame of the mending renderer.
    std::function<void(Page&)> apply;
    bool mended;  // whether the back end mends its picture (else it draws the frame whole)
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

struct Size {
    int width, height;
};

class PartialRedrawTest : public ::testing::TestWithParam<std::tuple<Change, Size>> {};

TEST_P(PartialRedrawTest, MendsToTheSamePixelsAsAWholeDraw) {
    const auto& [change, size] = GetParam();
    Page page;
    Surface kept = Picture(size.width, size.height);
    Surface whole = Picture(size.width, size.height);
    // SDL returns null when it cannot create a surface, and the renderers and the comparison both
    // need real ones.
    ASSERT_TRUE(kept && whole);
    SdlRenderer mending(kept.get());
    ASSERT_TRUE(mending.Render(page.engine));
    EXPECT_TRUE(mending.LastRedrawn().empty()) << "the first frame is drawn whole";

    change.apply(page);
    ASSERT_TRUE(mending.Render(page.engine));
    // The pixel check alone would also pass if every frame were drawn whole, so the way the frame
    // was drawn is checked as well.
    EXPECT_EQ(!mending.LastRedrawn().empty(), change.mended);
    SdlRenderer fresh(whole.get());
    ASSERT_TRUE(fresh.Render(page.engine));
    EXPECT_EQ(Differing(kept.get(), whole.get()), 0);
}

// Eight changes at three sizes make 24 tests. The first two sizes have the same 9:16 shape, the
// second larger by 4/3, and the third is narrower for its height. The two changes expected to be
// drawn whole touch most of the page: moving the camera shifts everything, and a panel of 540 by
// 700 covers about 73% of a 540 by 960 page.
INSTANTIATE_TEST_SUITE_P(
    Frames, PartialRedrawTest,
    ::testing::Combine(
        ::testing::Values(
            Change{"figure walks",
                   [](Page& p) {
                       p.figure->transform().SetPosition({75, -246});
                   },
                   true},
            Change{"figure walks under the panel",
                   [](Page& p) {
                       // The panel spans x -150 to 150 and y -60 to 60, so the figure ends up
                       // wholly within it, and the mended area holds several overlapping shapes
                       // that must be drawn in the right order.
                       p.figure->transform().SetPosition({100, 30});
                   },
                   true},
            Change{"stroke turns", [](Page& p) { p.stroke->transform().SetRotation(41); }, true},
            Change{"heart appears", [](Page& p) { p.EmitOneHeart(); }, true},
            Change{"label changes", [](Page& p) { p.label->SetText("HANGMEN"); }, true},
            Change{"figure leaves", [](Page& p) { p.figure->SetActive(false); }, true},
            Change{"camera moves",
                   [](Page& p) { p.camera->gameObject().transform().SetPosition({0, 30}); }, false},
            Change{"panel grows over the page",
                   [](Page& p) { p.label->gameObject().Parent()->transform().size = {540, 700}; },
                   false}),
        ::testing::Values(Size{540, 960}, Size{720, 1280}, Size{400, 900})),
    [](const auto& info) {
        std::string name;
        for (char c : std::get<0>(info.param).what)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        // The width sets apart the runs of one change, as in figurewalks540 and figurewalks720, so
        // the sizes must not share a width.
        return name + std::to_string(std::get<1>(info.param).width);
    });

TEST(PartialRedrawTest, RedrawsTheOldAndNewPlaceOfAMovedFigure) {
    Page page;
    Surface kept = Picture(540, 960);
    SdlRenderer renderer(kept.get());
    ASSERT_TRUE(renderer.Render(page.engine));
    // From (60, -250) to (200, -250): its circle of radius 15 at x 330 and 470, y 730.
    page.figure->transform().SetPosition({200, -250});
    ASSERT_TRUE(renderer.Render(page.engine));
    ASSERT_EQ(renderer.LastRedrawn().size(), 2u);
    // The old place comes first. 330 - 15 - 3 = 312 and 730 - 15 - 3 = 712, with 30 + 6 = 36 for
    // each side: the radius plus a margin of three pixels. The places are 140 apart, so they stay
    // two rectangles.
    EXPECT_EQ(renderer.LastRedrawn()[0], (ScreenRect{312, 712, 36, 36}));
    EXPECT_EQ(renderer.LastRedrawn()[1], (ScreenRect{452, 712, 36, 36}));
}

TEST(PartialRedrawTest, AnInvalidatedFrameIsDrawnWhole) {
    Page page;
    Surface kept = Picture(540, 960);
    SdlRenderer renderer(kept.get());
    ASSERT_TRUE(renderer.Render(page.engine));
    // A move this small would normally be mended, so a whole draw below can only come from
    // Invalidate.
    page.figure->transform().SetPosition({70, -250});
    // The window's picture was lost: mending it would leave the rest of the page blank.
    std::memset(kept->pixels, 0, static_cast<size_t>(kept->pitch) * kept->h);
    // Has to come before Render: the renderer compares frames, and the page alone gives no sign
    // that the surface was wiped.
    renderer.Invalidate();
    ASSERT_TRUE(renderer.Render(page.engine));
    EXPECT_TRUE(renderer.LastRedrawn().empty());
    Surface whole = Picture(540, 960);
    SdlRenderer fresh(whole.get());
    ASSERT_TRUE(fresh.Render(page.engine));
    // The wiped surface held only zeros, so any part of the page left undrawn would show up as
    // differing pixels.
    EXPECT_EQ(Differing(kept.get(), whole.get()), 0);
}

}  // namespace
