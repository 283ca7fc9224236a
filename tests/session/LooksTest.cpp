// How the main scene reads to a player: captions legible on their buttons, amounts of coins with
// the coin and never a dollar sign, the score on show, the chest meter and the card between
// rounds telling the same count, a lost round ending on the whole figure and the options screen
// naming its paper looks in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/ViewFit.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "scene/AccessOptions.h"
#include "scene/Contrast.h"
#include "scene/Palette.h"
#include "session/StickmanController.h"
#include "support/GameFixture.h"

namespace {

using platform::SceneObject;

std::string ReadShipped(const std::string& file) {
    std::ifstream in(std::filesystem::path(HANGMAN_ASSETS_DIR) / "Localization" / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The codes of the shipped tables (en, es, ...).
std::vector<std::string> ShippedCodes() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(HANGMAN_ASSETS_DIR) / "Localization")) {
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The numbered places of a format ("{0}", "{1}"), sorted: a language may reorder them.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close != std::string::npos) found.push_back(text.substr(open, close - open + 1));
    }
    std::sort(found.begin(), found.end());
    return found;
}

class LooksTest : public testing_support::GameFixture {
protected:
    // The shipped tables, so that the labels say what a player reads.
    LooksTest() {
        for (const std::string& code : ShippedCodes())
            WriteAsset("Localization/" + code + ".json", ReadShipped(code + ".json"));
    }
    SceneObject& Object(const std::string& path) {
        SceneObject* o = Engine().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string Text(const std::string& path) {
        return Object(path).GetComponent<platform::Label>()->Text();
    }
    static std::string PathOf(const SceneObject& o) {
        std::string path = o.Name();
        for (const SceneObject* p = o.Parent(); p; p = p->Parent())
            path = p->Name() + "/" + path;
        return path;
    }
    // The images that can be under a label: the nearest one it sits on (blended down to the page
    // through any see-through layers), or an earlier sibling drawn over that one and covering the
    // label (a button's own colour panel); and, as alternatives, the earlier siblings that may
    // show (a key's right and wrong overlays, an offer's greyed look).
    static bool Covers(const SceneObject& o, const SceneObject& label) {
        const platform::Vec2 a = o.transform().Position();
        const platform::Vec2 b = label.transform().Position();
        const platform::Vec2 sa = o.transform().size;
        const platform::Vec2 sb = label.transform().size;
        return std::abs(a.x - b.x) * 2 <= sa.x - std::min(sa.x, sb.x) + 1 &&
               std::abs(a.y - b.y) * 2 <= sa.y - std::min(sa.y, sb.y) + 1;
    }
    static std::vector<platform::Color> BackgroundsOf(const SceneObject& label) {
        std::vector<platform::Color> layers;
        for (const SceneObject* o = &label; o; o = o->Parent()) {
            if (auto* image = o->GetComponent<platform::Image>(); image && image->color.a > 0) {
                layers.push_back(image->color);
                if (image->color.a >= 1) break;
            }
        }
        platform::Color base = scene::Palette::Paper;
        for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            base = scene::Over(*it, base);
        std::vector<platform::Color> alternatives;
        if (const SceneObject* parent = label.Parent()) {
            for (const auto& sibling : parent->Children()) {
                if (sibling.get() == &label) break;
                auto* image = sibling->GetComponent<platform::Image>();
                if (!image || image->color.a <= 0 || !Covers(*sibling, label)) continue;
                if (sibling->ActiveSelf() && image->fillAmount >= 1) {
                    base = scene::Over(image->color, base);
                } else {
                    alternatives.push_back(image->color);
                }
            }
        }
        std::vector<platform::Color> out{base};
        for (const platform::Color& c : alternatives)
            out.push_back(scene::Over(c, base));
        return out;
    }
    void ExpectReadable(const platform::Label& label) {
        if (label.Text().empty()) return;
        for (const platform::Color& back : BackgroundsOf(label.gameObject())) {
            const float ratio = scene::ContrastRatio(scene::Over(label.color, back), back);
            EXPECT_GE(ratio, scene::kReadableContrast)
                << PathOf(label.gameObject()) << " \"" << label.Text() << "\"";
        }
    }
    std::vector<platform::Label*> AllLabels() {
        std::vector<platform::Label*> labels;
        Object("Main").GetComponentsInChildren<platform::Label>(labels, true);
        return labels;
    }
    static int ChecksOn(const std::vector<platform::Toggle*>& checks) {
        int on = 0;
        for (auto* check : checks)
            on += check->IsOn();
        return on;
    }
    float Overlay() { return Game().Parts().roundClear._roundClearCanvasImage->alpha; }
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 900 && !done(); ++frame)
            Run(kFrame);
    }
};

TEST_F(LooksTest, EveryButtonCaptionAndTheRoundClearTitleReadOnTheirBackground) {
    Launch();
    PressPlay();
    TapWrong();  // a wrong key shows its overlay
    Run(0.5);
    std::vector<platform::Button*> buttons;
    Object("Main").GetComponentsInChildren<platform::Button>(buttons, true);
    ASSERT_GT(buttons.size(), 20u);
    for (platform::Button* button : buttons) {
        std::vector<platform::Label*> labels;
        button->gameObject().GetComponentsInChildren<platform::Label>(labels, true);
        for (platform::Label* label : labels)
            ExpectReadable(*label);
    }
    ExpectReadable(*Object("Main/GameView/RoundClear/Card/Title").GetComponent<platform::Label>());
}

TEST_F(LooksTest, TheKeysReadOnTheColourBlindSafePaletteToo) {
    Launch();
    Engine().FindObjectOfType<scene::AccessOptions>(true)->SetColourBlindSafe(true);
    PressPlay();
    Tap("C");
    TapWrong();
    Run(0.5);
    int keys = 0;
    for (auto* key : Keyboard().Letters()) {
        if (!key->gameObject().ActiveSelf()) continue;
        ++keys;
        ExpectReadable(*key->_letterText);  // on the key, and on its right and wrong overlays
    }
    EXPECT_GT(keys, 20);
}

TEST_F(LooksTest, CoinsAreShownWithTheCoinAndNeverWithADollarSign) {
    Launch();
    PressPlay();
    SetCoins(500);
    Game().UseHint(true);  // any change of coins writes the price again
    Run(0.5);
    for (platform::Label* label : AllLabels())
        EXPECT_EQ(label->Text().find('$'), std::string::npos) << PathOf(label->gameObject());
    EXPECT_TRUE(Object("Main/GameView/HintPrice/Coin").ActiveSelf());
    EXPECT_NE(Object("Main/GameView/ShopButton/Coin").GetComponent<platform::Image>(), nullptr);
}

TEST_F(LooksTest, TheScoreShowsOnTheMainViewAndTheGameViewAsRoundsPay) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    TapAnswer();
    RunUntil([this] { return EventCount("victory") > 0; });
    Run(6.0);
    ASSERT_GT(Game().Score(), 0);
    const std::string score = std::to_string(Game().Score());
    EXPECT_NE(Text("Main/GameView/Score/Count").find(score), std::string::npos);
    EXPECT_NE(Text("Main/Menu/MainView/Score/Count").find(score), std::string::npos);
}

TEST_F(LooksTest, TheCardBetweenRoundsAndTheChestMeterCountTheSameWins) {
    Launch();
    PressPlay();
    auto& parts = Game().Parts();
    ASSERT_EQ(parts.roundClear._roundClearChestChecks.size(), parts.chest._chestChecks.size());
    // Both end in the chest that the win after the last check opens.
    Object("Main/GameView/RoundClear/Card/ChestSlot");
    Object("Main/GameView/ChestScreen/Sheet/Card/Meter/ChestSlot");
    const int checks = static_cast<int>(parts.chest._chestChecks.size());
    for (int win = 1; win <= checks; ++win) {
        SCOPED_TRACE(win);
        TapAnswer();
        RunUntil([this] { return Overlay() >= 1; });
        Run(2.0);
        EXPECT_EQ(ChecksOn(parts.roundClear._roundClearChestChecks), win);
        EXPECT_EQ(EventCount("victory"), 0);
        RunUntil([this] { return Overlay() <= 0; });
    }
    TapAnswer();
    RunUntil([this] { return EventCount("victory") > 0; });
    Run(6.0);
    EXPECT_EQ(ChecksOn(parts.chest._chestChecks), checks);
    // Opening the chest empties the bar and its checks together.
    parts.chest._openChestButton->Click();
    Run(1.0);
    EXPECT_EQ(parts.chest._chestFillParent->fillAmount, 0.0f);
    EXPECT_EQ(ChecksOn(parts.chest._chestChecks), 0);
    EXPECT_FALSE(parts.chest._freeChest->ActiveSelf());
}

TEST_F(LooksTest, TheTriesCounterTurnsRedOnlyWithTheFirstMiss) {
    Launch();
    PressPlay();
    auto red = [this] {
        const platform::Color c =
            Object("Main/GameView/TriesText").GetComponent<platform::Label>()->color;
        return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
    };
    EXPECT_FALSE(red());
    TapWrong();
    Run(0.2);
    EXPECT_TRUE(red());
}

TEST_F(LooksTest, ALostRoundEndsOnTheWholeFigure) {
    Launch();
    PressPlay();
    for (int i = 0; i < 6; ++i)
        TapWrong();
    Run(2.5);
    const ZYR::StickmanController& figure = *Game().Parts().gameView._dummyController;
    EXPECT_EQ(figure.ShownCount(), figure.PieceCount());
    EXPECT_EQ(figure.PieceCount(), 8);
}

TEST_F(LooksTest, PaperLooksHaveTranslatedNamesOnOneLine) {
    for (const std::string& language : ShippedCodes()) {
        SCOPED_TRACE(language);
        Launch();
        Localization().SetLanguage(language);
        const nlohmann::json table = nlohmann::json::parse(ReadShipped(language + ".json"));
        const char* keys[] = {"Options.PaperSoft", "Options.PaperStrong", "Options.PaperGrey",
                              "Options.PaperOff"};
        for (int type = 0; type < 4; ++type) {
            SetFilterType(type);
            Run(0.1);
            auto& state =
                *Object("Main/Menu/OptionsScreen/Card/Paper/State").GetComponent<platform::Label>();
            EXPECT_EQ(state.Text(), table.at(keys[type]).get<std::string>());
            // A bold character is at most about 0.62 of the font size wide.
            EXPECT_LE(platform::text::Length(state.Text()) * state.fontSize * 0.62f,
                      state.transform().size.x)
                << state.Text();
        }
    }
}

TEST_F(LooksTest, EveryTextStaysReadableInTheSmallestWindow) {
    Launch();
    PressPlay();
    const float scale = platform::ViewFit::For({0, 0}, {540, 960}, platform::kMinWindowWidth,
                                               platform::kMinWindowHeight)
                            .scale;
    // The page keeps its shape: the smallest window is the page scaled, not cropped.
    EXPECT_FLOAT_EQ(scale * 540, static_cast<float>(platform::kMinWindowWidth));
    EXPECT_FLOAT_EQ(scale * 960, static_cast<float>(platform::kMinWindowHeight));
    for (platform::Label* label : AllLabels()) {
        EXPECT_GE(label->fontSize * scale, platform::kReadableTextPixels)
            << PathOf(label->gameObject()) << " \"" << label->Text() << "\"";
    }
}

TEST_F(LooksTest, TheShippedTablesAgreeAndOpenEveryExclamationInSpanish) {
    const nlohmann::json en = nlohmann::json::parse(ReadShipped("en.json"));
    const std::vector<std::string> codes = ShippedCodes();
    for (const char* code : {"en", "es", "fr", "de", "it", "pt", "nl", "tr"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const nlohmann::json table = nlohmann::json::parse(ReadShipped(code + ".json"));
        for (const auto& [key, value] : en.items())
            EXPECT_TRUE(table.contains(key)) << "lacks " << key;
        for (const auto& [key, value] : table.items()) {
            // A key English lacks is a misspelt key: the scene never asks for it.
            ASSERT_TRUE(en.contains(key)) << "has " << key << ", which en.json lacks";
            const std::string text = value.get<std::string>();
            const std::string english = en.at(key).get<std::string>();
            EXPECT_EQ(text.find('$'), std::string::npos) << key;
            // A format fills each of its numbered places, and a label laid out on two lines
            // keeps its break.
            EXPECT_EQ(Placeholders(text), Placeholders(english)) << key << ": " << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                      std::count(english.begin(), english.end(), '\n'))
                << key << ": " << text;
        }
        if (code == "en") continue;
        // The game's name and the loading line are the language's own, not the English ones.
        EXPECT_NE(table.at("Main.Title"), en.at("Main.Title"));
        EXPECT_NE(table.at("Loading.Caption"), en.at("Loading.Caption"));
    }
    const nlohmann::json es = nlohmann::json::parse(ReadShipped("es.json"));
    for (const auto& [key, value] : es.items()) {
        const std::string text = value.get<std::string>();
        size_t opened = 0;
        size_t closed = 0;
        for (size_t at = text.find("\u00A1"); at != std::string::npos;
             at = text.find("\u00A1", at + 1))
            ++opened;
        for (char c : text)
            closed += c == '!';
        EXPECT_EQ(opened, closed) << key << ": " << text;
    }
}

}  // namespace
