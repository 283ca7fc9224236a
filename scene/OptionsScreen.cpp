#include "scene/OptionsScreen.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "online/UpdateUserNameComponent.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextInput.h"
#include "scene/LanguageIcon.h"
#include "scene/LanguageListScreen.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Palette.h"
#include "scene/PaperLookLabel.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;

constexpr float kValueRight = 170;

platform::Label& AddLabel(SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                          const std::string& text, float px, platform::Color color) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    return o.AddComponent<platform::Label>(text, px, color);
}

// A wide switch row: its name on the left, its state on the right; `state` gets the state label.
platform::Button& Row(SceneObject& card, const char* name, float y, const std::string& caption,
                      platform::Label** state) {
    auto& row = card.CreateChild(name);
    row.transform().localPosition = {0, y};
    row.transform().size = {380, 72};
    auto& image =
        row.AddComponent<platform::Image>(Palette::Key, platform::ImageShape::RoundedRect);
    image.cornerRadius = 14;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    auto& left = AddLabel(row, "Caption", {-80, 0}, {200, 60}, caption, 28, Palette::Ink);
    Localize(left, std::string("Options.") + name);
    left.align = platform::TextAlign::Left;
    left.bold = true;
    // Every value ends at the same right edge, a little inside the row.
    auto& right =
        AddLabel(row, "State", {kValueRight - 100, 0}, {200, 60}, "", 24, Palette::Pencil);
    right.align = platform::TextAlign::Right;
    right.bold = true;
    if (state) *state = &right;
    return row.AddComponent<platform::Button>();
}

// The player's name on the profile (not the leaderboard nickname): an input in a row.
void NameRow(SceneObject& card, float y) {
    auto& row = card.CreateChild("Name");
    row.transform().localPosition = {0, y};
    row.transform().size = {380, 72};
    auto& image =
        row.AddComponent<platform::Image>(Palette::Key, platform::ImageShape::RoundedRect);
    image.cornerRadius = 14;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    auto& left = AddLabel(row, "Caption", {-110, 0}, {140, 60}, "Name", 28, Palette::Ink);
    Localize(left, "Options.Name");
    left.align = platform::TextAlign::Left;
    left.bold = true;
    auto& box = row.CreateChild("Field");
    box.transform().localPosition = {60, 0};
    box.transform().size = {220, 54};
    auto& boxImage =
        box.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
    boxImage.cornerRadius = 12;
    boxImage.outline = Palette::SoftInk;
    boxImage.outlineWidth = 1.5f;
    auto& field = box.CreateChild("Input");
    field.transform().size = {200, 50};
    auto& text = field.AddComponent<platform::Label>("", 24, Palette::Pencil);
    text.bold = true;
    auto& input = field.AddComponent<platform::TextInput>();
    input.characterLimit = 24;
    field.AddComponent<UpdateUserNameComponent>().InputFieldComponent = &input;
}

}  // namespace

OptionsScreenParts BuildOptionsScreen(SceneObject& root, GameController& game) {
    auto& screenObject = root.CreateChild("OptionsScreen");
    screenObject.transform().localPosition = {0, kMainViewY};
    screenObject.transform().size = {540, 960};
    screenObject.AddComponent<platform::OpacityGroup>(0.0f);
    // The dimmed page behind the card takes the touches meant for the menu.
    screenObject.AddComponent<platform::Image>(platform::Color{0.12f, 0.1f, 0.08f, 0.45f},
                                               platform::ImageShape::Rect);
    auto& screen = screenObject.AddComponent<ZYR::UIScreen>();
    screen.id = "options";
    screen.IsPopup = true;

    auto& card = screenObject.CreateChild("Card");
    card.transform().size = {440, 780};
    auto& cardImage =
        card.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
    cardImage.cornerRadius = 24;
    Localize(AddLabel(card, "Title", {0, 350}, {400, 70}, "Options", 44, Palette::Ink),
             "Options.Title")
        .bold = true;

    OptionsScreenParts parts{&screen, nullptr, nullptr, nullptr, nullptr, nullptr};
    platform::Label* soundState = nullptr;
    platform::Label* musicState = nullptr;
    platform::Label* paperState = nullptr;
    platform::Label* backgroundState = nullptr;
    platform::Label* languageState = nullptr;
    // The player's name heads the card; the switches keep their places under it.
    NameRow(card, 275);
    auto& sound = Row(card, "Sound", 185, "Sound", &soundState);
    auto& music = Row(card, "Music", 95, "Music", &musicState);
    auto& paper = Row(card, "Paper", 5, "Paper", &paperState);
    auto& background = Row(card, "Background", -85, "Scenery", &backgroundState);
    auto& language = Row(card, "Language", -175, "Language", &languageState);
    // The game language's own name and flag; the list it opens changes everything at once.
    auto& flag =
        BuildLanguageIconHolder(language.gameObject(), "Flag", {kValueRight - 16, 0}, {40, 28});
    languageState->transform().localPosition = {kValueRight - 150, 0};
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
        a.transform().size = {120, 60};
        auto& onLabel =
            Localize(a.AddComponent<platform::Label>("On", 24, Palette::RightInk), "Options.On");
        onLabel.bold = true;
        onLabel.align = platform::TextAlign::Right;
        auto& b = row.CreateChild(off);
        b.transform().localPosition = {kValueRight - 60, 0};
        b.transform().size = {120, 60};
        auto& offLabel =
            Localize(b.AddComponent<platform::Label>("Off", 24, Palette::WrongInk), "Options.Off");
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

    auto& close = card.CreateChild("Close");
    close.transform().localPosition = {0, -280};
    close.transform().size = {220, 76};
    auto& closeImage =
        close.AddComponent<platform::Image>(Palette::Accent, platform::ImageShape::RoundedRect);
    closeImage.cornerRadius = 18;
    Localize(AddLabel(close, "Label", {0, 0}, {220, 76}, "Done", 32, Palette::Ink), "Options.Done")
        .bold = true;
    close.AddComponent<platform::Button>().onClick.Add(&game, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("options");
    });
    return parts;
}

}  // namespace scene
