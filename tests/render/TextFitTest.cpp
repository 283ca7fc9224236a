// Text that scales: a label keeps its box, and the renderer wraps or shrinks its text to fit it,
// up to the largest text size of 150 %. Measured with the real font through the off-screen
// renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/AccessOptions.h"
#include "support/GameFixture.h"

namespace {

using platform::LabelLook;
using platform::SdlRenderer;

// Measures text with the SDL renderer on an off-screen surface of 540 by 960 pixels, so no window
// is needed. Tests assert Ok before they call Fit.
class Fitter {
public:
    Fitter()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32),
                   &SDL_FreeSurface),
          _renderer(std::make_unique<SdlRenderer>(_surface.get())) {}
    bool Ok() const { return _renderer->Ok(); }
    // Asks the renderer how it would lay out the text in the box. The scale is 1, so the box and
    // the font size count as given; the fields not set here keep their defaults.
    std::optional<SdlRenderer::FittedText> Fit(platform::Vec2 box, float px, bool bold,
                                               const std::string& text) {
        LabelLook look{};
        look.size = box;
        look.scale = {1, 1};
        look.fontSize = px;
        look.bold = bold ? 1 : 0;
        return _renderer->FitLabel(look, text);
    }

private:
    // The surface must stay declared before the renderer. Members are destroyed in reverse order,
    // so the renderer goes while the surface it was given still exists.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> _surface;
    std::unique_ptr<SdlRenderer> _renderer;
};

// One label to measure: `px` is its font size at the usual text size, and `box` the size it must
// stay within.
struct FitCase {
    const char* what;
    const char* text;
    float px;
    platform::Vec2 box;
    bool bold;
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, FitsItsBoxAtTheUsualAndTheLargestTextSize) {
    const FitCase& c = GetParam();
    Fitter fitter;
    ASSERT_TRUE(fitter.Ok());
    // Only the font size grows while the box stays the same: a 26 pixel label is measured at 26
    // and then at 39.
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        const auto fitted = fitter.Fit(c.box, c.px * scale, c.bold, c.text);
        // The result is optional, so it is asserted before the lines below dereference it.
        ASSERT_TRUE(fitted.has_value());
        EXPECT_TRUE(fitted->Inside()) << fitted->width << "x" << fitted->height << " in "
                                      << fitted->boxWidth << "x" << fitted->boxHeight;
    }
}

// Labels as the scene has them, with some of the longest texts the tables give them.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextFitTest,
    ::testing::Values(
        FitCase{"a key's letter", "W", 26, {40, 58}, true},
        FitCase{"a tile's letter", "\u00C4", 34, {46, 58}, true},
        FitCase{"the settings title", "Einstellungen", 38, {420, 56}, true},
        FitCase{"a settings row's name", "Feedback senden", 26, {360, 56}, true},
        FitCase{"a switch row's name", "Renk k\u00F6rl\u00FC\u011F\u00FC", 26, {230, 56}, true},
        FitCase{"the text size", "150 %", 22, {76, 56}, true},
        FitCase{"a sentence that must wrap",
                "Dieses R\u00E4tsel kann nicht geteilt werden, bitte versuche es sp\u00E4ter "
                "noch einmal.",
                24,
                {400, 90},
                false},
        FitCase{"a button caption", "Weiter spielen", 30, {220, 64}, true}),
    [](const auto& info) {
        std::string name;
        // Keeps letters and digits only, as GoogleTest requires for names: "a key's letter"
        // becomes "akeysletter".
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// Reads the whole file into a string; a file that cannot be opened gives an empty one.
std::string ReadShipped(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SceneTextFitTest : public testing_support::GameFixture {
protected:
    // Copies the shipped localization files into the fixture's assets. This happens in the
    // constructor so that the real texts are in place before a test calls Launch. The folder is
    // read one level deep, without subfolders.
    SceneTextFitTest() {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(HANGMAN_ASSETS_DIR) / "Localization"))
            WriteAsset("Localization/" + entry.path().filename().string(),
                       ReadShipped(entry.path()));
    }
    // Walks up the parents and puts each name in front, which gives a path such as "Main/Camera"
    // for the failure message.
    static std::string PathOf(const platform::SceneObject& o) {
        std::string path = o.Name();
        for (const platform::SceneObject* p = o.Parent(); p; p = p->Parent())
            path = p->Name() + "/" + path;
        return path;
    }
    // Every shown label under `root` at the camera's text size stays inside its own box.
    int ExpectShownLabelsFit(Fitter& fitter, const platform::SceneObject& root, float scale) {
        std::vector<platform::Label*> labels;
        root.GetComponentsInChildren<platform::Label>(labels, false);
        int checked = 0;
        for (const platform::Label* label : labels) {
            const platform::SceneObject& o = label->gameObject();
            const platform::Vec2 box = o.transform().size;
            // A label with no text, in an inactive branch or without an area has nothing to
            // measure, and it is left out of the count as well.
            if (label->Text().empty() || !o.ActiveInHierarchy() || box.x <= 0 || box.y <= 0)
                continue;
            ++checked;
            const auto fitted =
                fitter.Fit(box, label->fontSize * scale, label->bold, label->Text());
            if (!fitted) continue;
            EXPECT_TRUE(fitted->Inside())
                << PathOf(o) << " \"" << label->Text() << "\" comes out " << fitted->width << "x"
                << fitted->height << " in " << fitted->boxWidth << "x" << fitted->boxHeight;
        }
        return checked;
    }
};

TEST_F(SceneTextFitTest, EveryLabelOfEveryScreenAndPopupStaysInsideItsBoxAtTheLargestTextInGerman) {
    Launch();
    Game().SetLanguage("de");
    Engine().FindObjectOfType<scene::AccessOptions>(true)->SetTextPercent(150);
    Run(0.5);
    // The scale is read back from the camera rather than assumed, which also proves that the
    // setting of 150 percent reached it as 1.5.
    const float scale = Engine().Find("Main/Camera")->GetComponent<platform::Camera>()->textScale;
    ASSERT_FLOAT_EQ(scale, 1.5f);
    Fitter fitter;
    ASSERT_TRUE(fitter.Ok());
    int checked = ExpectShownLabelsFit(fitter, *Engine().Find("Main"), scale);
    // The main scene is measured a second time after play is pressed, since other labels may be
    // active by then.
    PressPlay();
    Run(1.0);
    checked += ExpectShownLabelsFit(fitter, *Engine().Find("Main"), scale);
    ZYR::UIController& ui = *ZYR::UIController::Instance();
    for (ZYR::UIScreen* screen : ui.uiScreens) {
        SCOPED_TRACE(screen->id);
        // Inactive labels are skipped, so a screen has to be shown before it can be measured. It
        // is hidden again afterwards, and time runs after both steps so that the change can
        // settle.
        ui.Show(screen->id);
        Run(0.6);
        checked += ExpectShownLabelsFit(fitter, screen->gameObject(), scale);
        ui.Hide(screen->id);
        Run(0.6);
    }
    // Passing true takes in inactive popups, which would otherwise not be found before they are
    // shown.
    for (platform::Popup* popup : Engine().FindObjectsOfType<platform::Popup>(true)) {
        SCOPED_TRACE(popup->PopupName());
        popup->Show();
        Run(0.6);
        checked += ExpectShownLabelsFit(fitter, popup->gameObject(), scale);
        popup->Hide();
        Run(0.6);
    }
    // Guards against an empty success: if the scan found hardly any labels, every check above
    // would pass without having measured much.
    EXPECT_GT(checked, 150);
}

}  // namespace
