/*
 * Checks when the null renderer draws a frame again and what a recorded frame holds. Most tests
 * build a Frame, render it once to set the state that later calls are compared with, change
 * something, and read Render's result: true when the frame was drawn, false when it equals the
 * last one. The contents are then read through LastFrame, or recorded with RecordFrame or
 * DrawnLabelText where no renderer is needed. The order of calls matters, because a change that
 * shows must be rendered before the next change can be judged alone.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <variant>

#include "platform/core/Random.h"
#include "platform/render/DrawPass.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

using namespace platform;

namespace {

// A camera with a paper filter, a picture, a label and one heart, drawn by the null renderer.
struct Frame {
    // The raw pointers below refer to objects in this engine's scene and own nothing, so they are
    // of use only while the engine and that scene live.
    Engine engine;
    NullRenderer renderer;
    SceneObject* root = nullptr;
    Camera* camera = nullptr;
    PaperFilter* filter = nullptr;
    Image* image = nullptr;
    Label* label = nullptr;
    ParticleEffect* hearts = nullptr;
    OpacityGroup* group = nullptr;

    // The order of creation decides the drawing order that the draw list test indexes: picture,
    // text, then hearts give commands 0, 1 and 2.
    Frame() {
        root = &engine.CreateScene("Main").Root();
        auto& cam = root->CreateChild("Camera");
        camera = &cam.AddComponent<Camera>();
        filter = &cam.AddComponent<PaperFilter>();
        auto& panel = root->CreateChild("Panel");
        // The group sits on the parent of the picture and the text but not of the hearts, so its
        // alpha reaches two of the three drawn things.
        group = &panel.AddComponent<OpacityGroup>();
        auto& picture = panel.CreateChild("Picture");
        picture.transform().size = {100, 50};
        image = &picture.AddComponent<Image>();
        auto& text = panel.CreateChild("Text");
        text.transform().size = {300, 60};
        label = &text.AddComponent<Label>("CAT");
        hearts = &root->CreateChild("Hearts").AddComponent<ParticleEffect>();
        EmitOneHeart();
    }
    // One heart, the same one every time (a fixed random draw).
    void EmitOneHeart() {
        // Seeding a new source on each call repeats the same random draws, so two emissions differ
        // just by the settings changed between them.
        StdRandomSource fixed(7);
        Random::SetSource(&fixed);
        // Without this a second call would leave two hearts, and the frame would change by their
        // number rather than by the value under test.
        hearts->Clear();
        hearts->Emit(1);
        // The source is a local whose address was handed out, so it must be taken back before the
        // function returns and the source is destroyed.
        Random::SetSource(nullptr);
    }
};

struct Change {
    std::string what;
    std::function<void(Frame&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change; failures then show the words in `what`.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

class FrameChangeTest : public ::testing::TestWithParam<Change> {};

// Every value a draw reads makes a changed frame, the particles' size and shape among them.
TEST_P(FrameChangeTest, IsDrawnAgain) {
    Frame f;
    // The first pair of calls proves that an untouched frame is skipped, so a later draw can only
    // come from the change applied after it.
    ASSERT_TRUE(f.renderer.Render(f.engine));
    ASSERT_FALSE(f.renderer.Render(f.engine)) << "an unchanged frame is not drawn again";
    GetParam().apply(f);
    EXPECT_TRUE(f.renderer.Render(f.engine));
    // The first draw and the one after the change count; the skipped call between them does not.
    EXPECT_EQ(f.renderer.FramesDrawn(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    DrawnValues, FrameChangeTest,
    ::testing::Values(Change{"particle size",
                             [](Frame& f) {
                                 // The heart is emitted again after the size is doubled, so that
                                 // the new particle is made with the new size.
                                 f.hearts->size *= 2;
                                 f.EmitOneHeart();
                             }},
                      Change{"particle shape",
                             [](Frame& f) { f.hearts->shape = ParticleShape::Dot; }},
                      Change{"particle colour",
                             [](Frame& f) {
                                 f.hearts->startColor = Color::Hex(0x00ff00);
                                 f.EmitOneHeart();
                             }},
                      Change{"image fill", [](Frame& f) { f.image->fillAmount = 0.5f; }},
                      Change{"image outline", [](Frame& f) { f.image->outlineWidth = 3; }},
                      Change{"image corner", [](Frame& f) { f.image->cornerRadius = 2; }},
                      Change{"label text", [](Frame& f) { f.label->SetText("DOG"); }},
                      Change{"label weight", [](Frame& f) { f.label->bold = true; }},
                      Change{"label alignment", [](Frame& f) { f.label->align = TextAlign::Left; }},
                      Change{"object moved",
                             [](Frame& f) {
                                 f.image->gameObject().transform().SetPosition({10, 0});
                             }},
                      Change{"opacity group", [](Frame& f) { f.group->alpha = 0.5f; }},
                      Change{"camera moved",
                             [](Frame& f) {
                                 f.camera->gameObject().transform().SetPosition({0, 40});
                             }},
                      Change{"paper look", [](Frame& f) { f.filter->type = 2; }},
                      Change{"paper blend", [](Frame& f) { f.filter->blend = 0.9f; }},
                      Change{"filter switched off", [](Frame& f) { f.filter->active = false; }}),
    [](const auto& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here, so "particle size" becomes
        // "particlesize". Names must stay unique, so two entries may not differ in spaces alone.
        // The cast matters because isalnum is undefined for negative char values.
        for (char c : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

TEST(RendererTest, WhatNoDrawReadsLeavesTheFrameUnchangedAndInvalidateDrawsAnyway) {
    Frame f;
    ASSERT_TRUE(f.renderer.Render(f.engine));
    // The filter's values do not show while it is off, nor a label's font without text.
    f.filter->active = false;
    // Switching the filter off is itself a visible change, so it is drawn once here; only then can
    // the next call show that the blend is ignored.
    ASSERT_TRUE(f.renderer.Render(f.engine));
    f.filter->blend = 0.1f;
    EXPECT_FALSE(f.renderer.Render(f.engine));
    f.label->SetText("");
    // Emptying the text is drawn first for the same reason, before the font size is changed.
    ASSERT_TRUE(f.renderer.Render(f.engine));
    f.label->fontSize = 80;
    EXPECT_FALSE(f.renderer.Render(f.engine));
    // Nothing has changed since the last call, so the draw that follows is due to Invalidate
    // alone.
    f.renderer.Invalidate();
    EXPECT_TRUE(f.renderer.Render(f.engine));
}

TEST(RendererTest, TheDrawListHoldsWhatTheFrameShowsInDrawingOrder) {
    Frame f;
    f.renderer.Render(f.engine);
    // This reference is read only before the next Render; after that the test asks LastFrame
    // again.
    const DrawList& list = f.renderer.LastFrame();
    ASSERT_TRUE(list.view.has_value());
    ASSERT_TRUE(list.filter.has_value());
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<ImageDraw>(list.commands[0]));
    // An ASSERT is needed here, since std::get throws if the command is of another kind.
    ASSERT_TRUE(std::holds_alternative<LabelDraw>(list.commands[1]));
    EXPECT_EQ(std::get<LabelDraw>(list.commands[1]).text, "CAT");
    ASSERT_TRUE(std::holds_alternative<ParticleDraw>(list.commands[2]));
    EXPECT_EQ(std::get<ParticleDraw>(list.commands[2]).shape, ParticleShape::Heart);
    // A panel faded out entirely is not drawn at all.
    f.group->alpha = 0;
    f.renderer.Render(f.engine);
    // The picture and the text both go with their panel, 3 - 2 = 1, which leaves the hearts.
    EXPECT_EQ(f.renderer.LastFrame().commands.size(), 1u);
}

}  // namespace

namespace {

TEST(RendererTest, ALabelHandsAtMostAFewHundredCodePointsToTheTextRenderer) {
    Frame f;
    // A clue of 100,000 two-byte letters, as a damaged pack could hold.
    std::string clue;
    // Each pass adds the two bytes of one code point, so the clue ends up 200,000 bytes long.
    for (int i = 0; i < 100000; ++i)
        clue += "\xC3\xA9";
    f.label->SetText(clue);
    f.renderer.Render(f.engine);
    const auto& drawn = std::get<LabelDraw>(f.renderer.LastFrame().commands[1]).text;
    // The cap counts code points, so the kept part is twice the cap in bytes, followed by the
    // three bytes of the ellipsis.
    EXPECT_EQ(drawn, clue.substr(0, 2 * kMaxLabelCodePoints) + "\xE2\x80\xA6");
    EXPECT_TRUE(text::IsValidUtf8(drawn));
}

TEST(RendererTest, TextUpToTheCapIsDrawnWhole) {
    const std::string atCap(kMaxLabelCodePoints, 'A');
    EXPECT_EQ(DrawnLabelText(atCap), atCap);
    // One code point too many is replaced by the ellipsis, which comes on top of the cap: the
    // result has the cap plus one code points.
    EXPECT_EQ(DrawnLabelText(atCap + "B"), atCap + "\xE2\x80\xA6");
    EXPECT_EQ(DrawnLabelText(""), "");
    // Cut between code points, never inside one.
    const std::string mixed = std::string(kMaxLabelCodePoints - 1, 'A') + "\xC3\x91\xC3\x91";
    // The text has one code point more than the cap. The first Ñ takes the last place and the
    // second gives way to the ellipsis; a cut at the same number of bytes would split the first Ñ.
    EXPECT_EQ(DrawnLabelText(mixed),
              std::string(kMaxLabelCodePoints - 1, 'A') + "\xC3\x91\xE2\x80\xA6");
}

}  // namespace

// The frame is seen through the deepest camera of this engine's active scenes (of equal ones the
// one made last); a camera of another engine, an inactive one or one being unloaded never is.
TEST(RendererTest, TheFrameIsSeenThroughTheDeepestActiveCameraOfItsOwnEngine) {
    Engine engine;
    Engine other;
    auto& loading = engine.CreateScene("Loading").Root();
    auto& main = engine.CreateScene("Main").Root();
    // Each camera gets its own x, so the centre of the view tells which one was chosen; -1 stands
    // for no view at all.
    auto camera = [](SceneObject& root, const char* name, float x, int depth) -> SceneObject& {
        auto& object = root.CreateChild(name);
        object.transform().localPosition = {x, 0};
        object.AddComponent<Camera>().depth = depth;
        return object;
    };
    DrawList frame;
    auto seenFrom = [&] {
        RecordFrame(engine, frame);
        return frame.view ? frame.view->centre.x : -1.0f;
    };
    camera(loading, "LoadingCamera", 1, 0);
    EXPECT_EQ(seenFrom(), 1);
    camera(main, "MainCamera", 2, 0);
    EXPECT_EQ(seenFrom(), 2) << "of equal cameras the last made";
    // Depth 5 is the greatest in this test, so this camera would win if the engines were not kept
    // apart.
    camera(other.CreateScene("Other").Root(), "OtherCamera", 3, 5);
    EXPECT_EQ(seenFrom(), 2) << "another engine's camera";
    // It belongs to the scene made first, which shows that depth decides before the order of
    // making does.
    SceneObject& deep = camera(loading, "DeepCamera", 4, 1);
    EXPECT_EQ(seenFrom(), 4) << "the deeper camera";
    deep.SetActive(false);
    EXPECT_EQ(seenFrom(), 2) << "an inactive camera";
    // No engine time runs between the unloading and the recording, so the main camera has to drop
    // out at once.
    engine.UnloadScene("Main");
    EXPECT_EQ(seenFrom(), 1) << "a scene being unloaded";
}
