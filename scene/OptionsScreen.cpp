#include "scene/OptionsScreen.h"

#include "framework/profile/UserController.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "online/UpdateUserNameComponent.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextInput.h"
#include "scene/AboutScreen.h"
#include "scene/AccessOptions.h"
#include "scene/LanguageIcon.h"
#include "scene/LanguageListScreen.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Palette.h"
#include "scene/PaperLookLabel.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;

constexpr float kValueRight = 190;
constexpr float kRowWidth = 420;
// Tall enough for a thumb at the smallest window; fourteen rows and the button fit the page.
constexpr float kRowHeight = 52;
constexpr float kRowPitch = 56;

// The row's background: a key-coloured rounded strip with a soft outline.
void RowLook(SceneObject& row) {
    auto& image =
        row.AddComponent<platform::Image>(Palette::Key, platform::ImageShape::RoundedRect);
    image.cornerRadius = 14;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
}

platform::Label& AddLabel(SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                          const std::string& text, float px, platform::Color color) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    return o.AddComponent<platform::Label>(text, px, color);
}

// A wide switch row: its name on the left, its state on the right; `state` gets the state label.
// The key of a theme's name: the warm paper (1), the evening (2) and the cool blue (0).
const char* ThemeKey(int index) {
    return index == 2   ? "Options.ThemeEvening"
           : index == 0 ? "Options.ThemeBlue"
                        : "Options.ThemeWarm";
}

platform::Button& Row(SceneObject& card, const char* name, float y, const std::string& caption,
                      platform::Label** state) {
    auto& row = card.CreateChild(name);
    row.transform().localPosition = {0, y};
    row.transform().size = {kRowWidth, kRowHeight};
    RowLook(row);
    auto& left = AddLabel(row, "Caption", {-85, 0}, {230, 56}, caption, 26, Palette::Ink);
    Localize(left, std::string("Options.") + name);
    left.align = platform::TextAlign::Left;
    left.bold = true;
    // Every value ends at the same right edge, a little inside the row.
    auto& right = AddLabel(row, "State", {kValueRight - 90, 0}, {180, 56}, "", 22, Palette::Pencil);
    right.align = platform::TextAlign::Right;
    right.bold = true;
    if (state) *state = &right;
    return row.AddComponent<platform::Button>();
}

// The player's name on the profile (not the leaderboard nickname): an input in a row.
void NameRow(SceneObject& card, float y) {
    auto& row = card.CreateChild("Name");
    row.transform().localPosition = {0, y};
    row.transform().size = {kRowWidth, kRowHeight};
    RowLook(row);
    auto& left = AddLabel(row, "Caption", {-125, 0}, {150, 56}, "Name", 26, Palette::Ink);
    Localize(left, "Options.Name");
    left.align = platform::TextAlign::Left;
    left.bold = true;
    auto& box = row.CreateChild("Field");
    box.transform().localPosition = {70, 0};
    box.transform().size = {240, 48};
    auto& boxImage =
        box.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
    boxImage.cornerRadius = 12;
    boxImage.outline = Palette::SoftInk;
    boxImage.outlineWidth = 1.5f;
    auto& field = box.CreateChild("Input");
    field.transform().size = {220, 46};
    auto& text = field.AddComponent<platform::Label>("", 22, Palette::Pencil);
    text.bold = true;
    auto& input = field.AddComponent<platform::TextInput>();
    input.characterLimit = 24;
    auto& updater = field.AddComponent<UpdateUserNameComponent>();
    updater.InputFieldComponent = &input;
    // The profile file is written at once, so that a new name survives even a killed game.
    input.onEndEdit.Add(&row, [&updater](const std::string& text) {
        if (!UpdateUserNameComponent::IsValidName(text)) return;
        updater.UpdateUserName(text, updater.UserID);
        if (!ZYR::UserController::Save())
            platform::Log::Warning(
                "The new player name could not be written yet; it is kept "
                "in memory and written at the next save.");
    });
}

// A row that opens something or asks another part of the game: its name and a chevron.
platform::Button& ActionRow(SceneObject& card, const char* name, float y,
                            const std::string& caption) {
    auto& row = card.CreateChild(name);
    row.transform().localPosition = {0, y};
    row.transform().size = {kRowWidth, kRowHeight};
    RowLook(row);
    auto& left = AddLabel(row, "Caption", {-20, 0}, {360, 56}, caption, 26, Palette::Ink);
    Localize(left, std::string("Options.") + name);
    left.align = platform::TextAlign::Left;
    left.bold = true;
    AddLabel(row, "Chevron", {kValueRight - 10, 0}, {30, 56}, "\u203A", 34, Palette::Pencil);
    return row.AddComponent<platform::Button>();
}

// The text size: its name, a smaller and a larger button and the size between them.
void TextSizeRow(SceneObject& card, float y, GameController& game, ZYR::UIScreen& screen) {
    auto& row = card.CreateChild("TextSize");
    row.transform().localPosition = {0, y};
    row.transform().size = {kRowWidth, kRowHeight};
    RowLook(row);
    auto& left = AddLabel(row, "Caption", {-92, 0}, {216, 56}, "Text size", 26, Palette::Ink);
    Localize(left, "Options.TextSize");
    left.align = platform::TextAlign::Left;
    left.bold = true;
    auto& value =
        AddLabel(row, "Value", {kValueRight - 80, 0}, {92, 56}, "100%", 22, Palette::Pencil);
    value.bold = true;
    auto show = [&game, &value] {
        const auto* access = game.engine().FindObjectOfType<AccessOptions>();
        std::string pattern = game.services().Localization().Get("Options.TextPercent");
        if (pattern.find("{0}") == std::string::npos) pattern = "{0}%";
        value.SetText(platform::text::FormatNumbered(
            pattern, {std::to_string(access ? access->TextPercent() : 100)}));
    };
    auto step = [&row, show](const char* name, float x, const char* sign, int steps) {
        auto& o = row.CreateChild(name);
        o.transform().localPosition = {x, 0};
        o.transform().size = {46, 46};
        auto& image =
            o.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
        image.cornerRadius = 12;
        image.outline = Palette::SoftInk;
        image.outlineWidth = 1.5f;
        AddLabel(o, "Sign", {0, 0}, {46, 46}, sign, 30, Palette::Ink).bold = true;
        o.AddComponent<platform::Button>().onClick.Add(&row, [&row, show, steps] {
            if (auto* access = row.GetEngine().FindObjectOfType<AccessOptions>())
                access->StepTextPercent(steps);
            show();
        });
    };
    step("Smaller", kValueRight - 150, "\u2212", -1);
    step("Larger", kValueRight - 8, "+", 1);
    screen.OnShow.push_back(show);
    row.AddComponent<LocalizedLabel>().rewrite = show;
}

}  // namespace

OptionsScreenParts BuildOptionsScreen(SceneObject& root, GameController& game) {
    // The dimmed page behind the card takes the touches meant for the menu.
    auto& screenObject = PopupPage(root, "OptionsScreen", {0, kMainViewY}, 0.45f);
    auto& screen = screenObject.AddComponent<ZYR::UIScreen>();
    screen.id = "options";
    screen.IsPopup = true;

    auto& card = screenObject.CreateChild("Card");
    card.transform().size = {460, 936};
    auto& cardImage =
        card.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
    cardImage.cornerRadius = 24;
    Localize(AddLabel(card, "Title", {0, 428}, {420, 56}, "Settings", 38, Palette::Ink),
             "Options.Title")
        .bold = true;

    OptionsScreenParts parts{&screen, nullptr, nullptr, nullptr, nullptr, nullptr};
    platform::Label* soundState = nullptr;
    platform::Label* musicState = nullptr;
    platform::Label* paperState = nullptr;
    platform::Label* backgroundState = nullptr;
    platform::Label* themeState = nullptr;
    platform::Label* languageState = nullptr;
    // Top to bottom: who plays, how the game sounds and looks, its language, then what asks
    // other parts of the game.
    auto y = [](int row) { return 372 - row * kRowPitch; };
    NameRow(card, y(0));
    auto& sound = Row(card, "Sound", y(1), "Sound", &soundState);
    auto& music = Row(card, "Music", y(2), "Music", &musicState);
    auto& theme = Row(card, "Theme", y(3), "Theme", &themeState);
    auto& background = Row(card, "Background", y(4), "Scenery", &backgroundState);
    auto& paper = Row(card, "Paper", y(5), "Paper", &paperState);
    platform::Label* colourBlindState = nullptr;
    auto& colourBlind = Row(card, "ColourBlind", y(6), "Colour-blind", &colourBlindState);
    TextSizeRow(card, y(7), game, screen);
    auto& language = Row(card, "Language", y(8), "Language", &languageState);
    auto& consent = ActionRow(card, "Consent", y(9), "Privacy choices");
    auto& rate = ActionRow(card, "Rate", y(10), "Rate the game");
    auto& feedback = ActionRow(card, "Feedback", y(11), "Send feedback");
    auto& about = ActionRow(card, "About", y(12), "About");
    // The game language's own name and flag; the list it opens changes everything at once (the
    // interface speaks the game language).
    auto& flag =
        BuildLanguageIconHolder(language.gameObject(), "Flag", {kValueRight - 16, 0}, {40, 28});
    // Clear of the row's name, which runs wider at the larger text sizes.
    languageState->transform().localPosition = {kValueRight - 125, 0};
    languageState->transform().size = {130, 56};
    auto showLanguage = [&game, languageState, &flag] {
        const WordPuzzles::Language* current = game.CurrentLanguage();
        languageState->SetText(current ? current->LanguageDisplayName : "");
        ShowLanguageIcon(flag, current ? current->Icon : "unknown");
    };
    language.onClick.Add(&game, [] { LanguageListScreen::OpenForGameLanguage(); });
    screen.OnShow.push_back(showLanguage);
    language.gameObject().AddComponent<LocalizedLabel>().rewrite = showLanguage;
    // The state words double as the on and off icons of the sound and music switches.
    auto onOff = [](SceneObject& row, const char* on, const char* off, SceneObject*& onIcon,
                    SceneObject*& offIcon) {
        auto& a = row.CreateChild(on);
        a.transform().localPosition = {kValueRight - 60, 0};
        a.transform().size = {120, 56};
        auto& onLabel =
            Localize(a.AddComponent<platform::Label>("On", 22, Palette::RightInk), "Options.On");
        onLabel.bold = true;
        onLabel.align = platform::TextAlign::Right;
        auto& b = row.CreateChild(off);
        b.transform().localPosition = {kValueRight - 60, 0};
        b.transform().size = {120, 56};
        auto& offLabel =
            Localize(b.AddComponent<platform::Label>("Off", 22, Palette::WrongInk), "Options.Off");
        offLabel.bold = true;
        offLabel.align = platform::TextAlign::Right;
        onIcon = &a;
        offIcon = &b;
    };
    onOff(sound.gameObject(), "SoundOn", "SoundOff", parts.soundOn, parts.soundOff);
    onOff(music.gameObject(), "MusicOn", "MusicOff", parts.musicOn, parts.musicOff);
    (void)soundState;
    (void)musicState;
    // The session names the paper looks for itself on a hidden label; the row shows the name a
    // player knows.
    auto& lookName = paper.gameObject().CreateChild("LookName");
    parts.shaderType = &lookName.AddComponent<platform::Label>("", 24, Palette::Pencil);
    lookName.SetActive(false);
    auto& translated = paper.gameObject().AddComponent<PaperLookLabel>();
    translated.source = parts.shaderType;
    translated.shown = paperState;
    sound.onClick.Add(&game, [&game] { game.OnSoundButton(); });
    music.onClick.Add(&game, [&game] { game.OnMusicButton(); });
    paper.onClick.Add(&game, [&game] { game.OnToggleCameraFilter(); });
    auto showBackground = [&game, backgroundState] {
        backgroundState->SetText(game.services().Localization().Get(
            game.CurrentBackground() == "mountains" ? "Options.Mountains" : "Options.Sky"));
    };
    background.onClick.Add(&game, [&game, showBackground] {
        game.ToggleBackground();
        showBackground();
    });
    screen.OnShow.push_back(showBackground);
    background.gameObject().AddComponent<LocalizedLabel>().rewrite = showBackground;
    auto showTheme = [&game, themeState] {
        const int index = game.UITheme();
        themeState->SetText(game.services().Localization().Get(ThemeKey(index)));
    };
    theme.onClick.Add(&game, [&game, showTheme] {
        game.OnToggleTheme();
        showTheme();
    });
    screen.OnShow.push_back(showTheme);
    theme.gameObject().AddComponent<LocalizedLabel>().rewrite = showTheme;
    auto showColourBlind = [&game, colourBlindState] {
        const auto* access = game.engine().FindObjectOfType<AccessOptions>();
        colourBlindState->SetText(game.services().Localization().Get(
            access && access->ColourBlindSafe() ? "Options.On" : "Options.Off"));
    };
    colourBlind.onClick.Add(&game, [&game, showColourBlind] {
        if (auto* access = game.engine().FindObjectOfType<AccessOptions>())
            access->SetColourBlindSafe(!access->ColourBlindSafe());
        showColourBlind();
    });
    screen.OnShow.push_back(showColourBlind);
    colourBlind.gameObject().AddComponent<LocalizedLabel>().rewrite = showColourBlind;
    // These three are answered by other parts of the game: the consent questions, the store
    // page, the feedback mail.
    for (auto [button, eventName] :
         {std::pair{&consent, "settings_consent"}, std::pair{&rate, "settings_rate"},
          std::pair{&feedback, "settings_feedback"}}) {
        SceneObject* source = &button->gameObject();
        const char* event = eventName;  // clang 14 cannot capture a structured binding
        button->onClick.Add(&game, [&game, source, event] {
            platform::Log::Info(std::string("Settings: ") + event);
            game.engine().Events().Send(event, source);
        });
    }
    about.onClick.Add(&game, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Show(kAboutScreenId);
    });

    auto& close = card.CreateChild("Close");
    close.transform().localPosition = {0, -416};
    close.transform().size = {220, 56};
    auto& closeImage =
        close.AddComponent<platform::Image>(Palette::Accent, platform::ImageShape::RoundedRect);
    closeImage.cornerRadius = 18;
    Localize(AddLabel(close, "Label", {0, 0}, {220, 56}, "Done", 30, Palette::Ink), "Options.Done")
        .bold = true;
    close.AddComponent<platform::Button>().onClick.Add(&game, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("options");
    });
    return parts;
}

}  // namespace scene
