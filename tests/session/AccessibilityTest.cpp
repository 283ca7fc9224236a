// Right and wrong read without colour: every key and tile state carries its pencil mark, drawn
// over the letter in ink that stands out from the state's fill, in every theme, paper look and
// palette; and the reading aids (the colour-blind-safe palette, the text size) are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/render/DrawPass.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PaperFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzles/LetterWordComponent.h"
#include "scene/AccessOptions.h"
#include "scene/Contrast.h"
#include "scene/MarkColours.h"
#include "scene/Palette.h"
#include "support/GameFixture.h"

namespace {

using platform::SceneObject;

// What a paper look does to a colour on screen: the mood colour multiplies the page (the
// colourless look leaves it), so a mark must stand out from its fill after that as well.
platform::Color ThroughFilter(platform::Color c, const platform::PaperFilter& f) {
    if (!f.active || !f.colorize) return c;
    const float strength = std::max(0.3f, 1 - std::clamp(f.blend, 0.0f, 1.0f));
    const platform::Color mood =
        platform::Color::Lerp({1, 1, 1, 1}, f.backgroundColor, 0.35f * strength);
    return {c.r * mood.r, c.g * mood.g, c.b * mood.b, 1};
}

// The first draw of an image at this object's place in this colour, or -1.
int DrawIndexOf(const platform::DrawList& frame, const SceneObject& o) {
    const auto* image = o.GetComponent<platform::Image>();
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        const auto* d = std::get_if<platform::ImageDraw>(&frame.commands[i]);
        if (d && image && d->centre.x == o.transform().Position().x &&
            d->centre.y == o.transform().Position().y && d->color == image->color && d->alpha > 0)
            return static_cast<int>(i);
    }
    return -1;
}

int LabelDrawIndexOf(const platform::DrawList& frame, const SceneObject& o) {
    const auto* label = o.GetComponent<platform::Label>();
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        const auto* d = std::get_if<platform::LabelDraw>(&frame.commands[i]);
        if (d && label && d->text == label->Text() &&
            d->look.centre.x == o.transform().Position().x &&
            d->look.centre.y == o.transform().Position().y)
            return static_cast<int>(i);
    }
    return -1;
}

// theme index, colour-blind-safe palette, paper look (0..3, the last one no paper)
using Look = std::tuple<int, bool, int>;

class AccessibilityTest : public testing_support::GameFixture,
                          public ::testing::WithParamInterface<Look> {
protected:
    scene::AccessOptions& Access() {
        return *Engine().FindObjectOfType<scene::AccessOptions>(true);
    }
    platform::PaperFilter& Filter() {
        return *Engine().FindObjectOfType<platform::PaperFilter>(true);
    }
    // Every stroke of a mark draws after (over) the letter, in a colour that stands out by at
    // least 3:1 (the least for a shape that carries meaning) from what is under it: the state's
    // fill, or the mark's own badge, whose rim then stands out from the fill.
    void ExpectMarkShows(const SceneObject& mark, const SceneObject& letter, platform::Color fill,
                         const char* state) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(mark.ActiveInHierarchy());
        platform::DrawList frame;
        platform::RecordFrame(Engine(), frame);
        const int letterAt = LabelDrawIndexOf(frame, letter);
        ASSERT_GE(letterAt, 0) << "the letter is not drawn";
        auto stands = [this](platform::Color a, platform::Color b) {
            return scene::ContrastRatio(ThroughFilter(a, Filter()), ThroughFilter(b, Filter()));
        };
        platform::Color under = fill;
        const auto* badge =
            mark.Children().empty() ? nullptr : mark.GetComponent<platform::Image>();
        if (badge) {
            EXPECT_GT(DrawIndexOf(frame, mark), letterAt) << "the badge";
            EXPECT_GE(stands(badge->outline, fill), 3.0f) << "the badge's rim";
            EXPECT_GT(badge->outlineWidth, 0);
            under = badge->color;
        }
        std::vector<platform::Image*> images;
        mark.GetComponentsInChildren<platform::Image>(images, false);
        int strokes = 0;
        for (const platform::Image* image : images) {
            if (badge && &image->gameObject() == &mark) continue;
            ++strokes;
            EXPECT_GT(DrawIndexOf(frame, image->gameObject()), letterAt)
                << image->gameObject().Name();
            EXPECT_GE(stands(image->color, under), 3.0f) << image->gameObject().Name();
        }
        EXPECT_GT(strokes, 0);
    }
    static const SceneObject& LabelOf(const WordPuzzles::LetterComponent& l) {
        return l._letterText->gameObject();
    }
    static platform::Color FillOf(const SceneObject* overlay) {
        return overlay->GetComponent<platform::Image>()->color;
    }
};

TEST_P(AccessibilityTest, EveryStateOfKeysAndTilesCarriesItsMark) {
    const auto [theme, safe, paper] = GetParam();
    Launch();
    while (Game().UITheme() != theme)
        Game().OnToggleTheme();
    SetFilterType(paper);
    Access().SetColourBlindSafe(safe);
    PressPlay();
    Run(1.0);
    const scene::MarkColours colours = scene::MarkColours::For(safe);

    ASSERT_TRUE(Tap("C"));
    TapWrong();
    Run(1.0);
    const WordPuzzles::LetterComponent& right = *Keyboard().FindKey("C");
    const WordPuzzles::LetterComponent* wrong = nullptr;
    for (auto* key : Keyboard().Letters())
        if (key->Status == WordPuzzles::LetterStatus::wrong) wrong = key;
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(FillOf(right._rightOverlay), colours.right);
    EXPECT_EQ(FillOf(wrong->_wrongOverlay), colours.wrong);
    ExpectMarkShows(*right._rightMark, LabelOf(right), colours.right, "right key");
    ExpectMarkShows(*wrong->_wrongMark, LabelOf(*wrong), colours.wrong, "wrong key");
    EXPECT_FALSE(right._wrongMark->ActiveSelf());
    EXPECT_FALSE(wrong->_rightMark->ActiveSelf());

    const WordPuzzles::LetterWordComponent* found = nullptr;
    for (auto* letter : Game().Parts().gameView._puzzleGrid->Letters()) {
        auto* tile = dynamic_cast<WordPuzzles::LetterWordComponent*>(letter);
        if (tile && tile->gameObject().ActiveSelf() && !tile->Hidden()) found = tile;
        if (tile && tile->gameObject().ActiveSelf() && tile->Hidden()) {
            EXPECT_FALSE(tile->_foundMark->ActiveSelf() || tile->_missedMark->ActiveSelf());
        }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->_background->color, colours.found);
    ExpectMarkShows(*found->_foundMark, LabelOf(*found), colours.found, "found tile");

    // A lost round shows the letters the player missed on the defeat card, crossed.
    for (int i = 0; i < 12 && EventCount("DEFEAT") == 0; ++i) {
        TapWrong();
        Run(0.3);
    }
    ASSERT_GT(EventCount("DEFEAT"), 0);
    Run(4.0);
    int missed = 0;
    for (auto* letter : Game().Parts().defeat._puzzleGrid_defeat->Letters()) {
        auto* tile = dynamic_cast<WordPuzzles::LetterWordComponent*>(letter);
        if (!tile || !tile->gameObject().ActiveSelf() || !tile->Missed()) continue;
        ++missed;
        EXPECT_EQ(tile->_background->color, colours.missed);
        EXPECT_FALSE(tile->_foundMark->ActiveSelf());
        ExpectMarkShows(*tile->_missedMark, LabelOf(*tile), colours.missed, "missed tile");
    }
    EXPECT_EQ(missed, 2);  // A and T of CAT
}

INSTANTIATE_TEST_SUITE_P(ThemesPalettesAndPaper, AccessibilityTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool(),
                                            ::testing::Values(0, 1, 2, 3)));

class AccessOptionsTest : public testing_support::GameFixture {
protected:
    scene::AccessOptions& Access() {
        return *Engine().FindObjectOfType<scene::AccessOptions>(true);
    }
    platform::Camera& MainCamera() {
        return *Engine().Find("Main/Camera")->GetComponent<platform::Camera>();
    }
    platform::Button& ButtonAt(const std::string& path) {
        return *Engine().Find(path)->GetComponent<platform::Button>();
    }
    std::string TextAt(const std::string& path) {
        return Engine().Find(path)->GetComponent<platform::Label>()->Text();
    }
};

TEST_F(AccessOptionsTest, TheSettingsRowsChangeThePaletteAndTheTextSizeAndBothSurviveARestart) {
    Launch();
    ASSERT_TRUE(ButtonAt("Main/Menu/MainView/OptionsButton").Click());
    Run(0.5);
    const std::string card = "Main/Menu/OptionsScreen/Card/";
    EXPECT_FALSE(Access().ColourBlindSafe());
    EXPECT_EQ(MainCamera().textScale, 1.0f);
    ASSERT_TRUE(ButtonAt(card + "ColourBlind").Click());
    for (int i = 0; i < 7; ++i)  // past the largest size it stays there
        EXPECT_TRUE(ButtonAt(card + "TextSize/Larger").Click());
    EXPECT_TRUE(ButtonAt(card + "TextSize/Smaller").Click());
    EXPECT_TRUE(Access().ColourBlindSafe());
    EXPECT_EQ(Access().TextPercent(), 140);
    EXPECT_EQ(TextAt(card + "TextSize/Value"), "140%");
    EXPECT_FLOAT_EQ(MainCamera().textScale, 1.4f);

    Launch();  // the game starts again from what it stored
    EXPECT_TRUE(Access().ColourBlindSafe());
    EXPECT_EQ(Access().TextPercent(), 140);
    EXPECT_FLOAT_EQ(MainCamera().textScale, 1.4f);
    PressPlay();
    TapWrong();
    Run(0.5);
    for (auto* key : Keyboard().Letters()) {
        if (key->Status != WordPuzzles::LetterStatus::wrong) continue;
        EXPECT_EQ(key->_wrongOverlay->GetComponent<platform::Image>()->color,
                  scene::Palette::SafeWrong);
    }
    // Tiles made after the palette was chosen (a longer puzzle grows the pool) take it too.
    for (auto* letter : Game().Parts().gameView._puzzleGrid->Letters()) {
        auto* tile = dynamic_cast<WordPuzzles::LetterWordComponent*>(letter);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->_foundColor, scene::Palette::SafeFound);
    }
}

TEST_F(AccessOptionsTest, AStoredTextSizeTheGameDoesNotOfferIsTakenToTheNearestOne) {
    struct Case {
        int stored;
        int used;
    };
    for (const Case c : {Case{900, 150}, Case{-5, 100}, Case{127, 130}, Case{124, 120},
                         Case{150, 150}, Case{100, 100}}) {
        SCOPED_TRACE(c.stored);
        Launch();
        Store().SetInt(scene::AccessOptions::kTextScaleKey, c.stored);
        Launch();
        EXPECT_EQ(Access().TextPercent(), c.used);
        EXPECT_FLOAT_EQ(MainCamera().textScale, static_cast<float>(c.used) / 100.0f);
    }
}

}  // namespace
