/*
 * Builds the popup that takes a name and a message and sends the editor's puzzle off as a share.
 * The builder makes the scene nodes, fills the component's pointers and leaves the popup inactive.
 * Start then checks those pointers and restores the remembered name, Update moves the focus to the
 * name field, and a tap on Send runs OnSend, which hands the two texts with the puzzle and its
 * clue to the game and passes a refusal on to the result popups.
 */
#include "scene/SharePopup.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TextInput.h"
#include "scene/CustomPuzzleScreen.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/ShareResultPopups.h"
#include "scene/Widgets.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;

constexpr size_t kNameLimit = 30;
constexpr size_t kMessageLimit = 80;

// The outlined panel is only the box; the input lives on a child inset by 14 units at each side
// and 4 at top and bottom, so typed text keeps clear of the outline. The hint is a label of its
// own on the box, localized here and then handed to the input as its placeholder.
platform::TextInput& Field(SceneObject& card, const char* name, float y, const char* hint,
                           const char* hintKey, size_t limit) {
    auto& box = Panel(card, name, {0, y}, {400, 60}, Palette::Card);
    auto& image = *box.GetComponent<platform::Image>();
    image.cornerRadius = 14;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    auto& field = box.CreateChild("Input");
    field.transform().size = {372, 52};
    field.AddComponent<platform::Label>("", 26, Palette::Ink);
    auto& input = field.AddComponent<platform::TextInput>();
    input.characterLimit = limit;
    input.placeholder =
        &Localize(Text(box, "Placeholder", {0, 0}, {372, 52}, hint, 22, Palette::SoftInk), hintKey);
    return input;
}

}  // namespace

void UIPopupSharePuzzle::Start() {
    if (!game || !editor || !results || !_nameField || !_messageField || !_sendButton) {
        platform::Log::Error("UIPopupSharePuzzle: the scene gave no game, editor or fields");
        return;
    }
    // Reached only when every pointer is set, so the fields can be used without further checks
    // here.
    _nameField->SetTextWithoutNotify(services().Preferences().GetString(kNickKey, ""));
}

void UIPopupSharePuzzle::Update() {
    if (!_focusName || !_nameField) return;
    // The flag is cleared before focusing, so each opening focuses the name once; left set, it
    // would pull the player back from the message field on every frame.
    _focusName = false;
    _nameField->Focus();
}

void UIPopupSharePuzzle::OnSend() {
    const std::string name = _nameField->Text();
    const std::string message = _messageField->Text();
    // The name is stored before the outcome of the share is known, so it is remembered even when
    // the puzzle is refused.
    services().Preferences().SetString(kNickKey, name);
    std::string puzzle, clue;
    editor->GetCurrentPuzzle(puzzle, clue);
    // Hidden before the share is tried, so that the refusal popup does not open while this one is
    // still up.
    game->HidePopup(CustomPuzzleScreen::kSharePopup);
    const session::ShareResult result = game->ShareCustomLinkGame(name, message, puzzle, clue);
    ZYR::AnalyticsController::CustomEvent("SharedPuzzle", clue + "/" + puzzle);
    // A link on its way comes back through the link popup; a refusal is told now.
    if (!result.shared) results->ShowCannotShare(result.reason);
}

UIPopupSharePuzzle& BuildSharePopup(SceneObject& layer, GameController& game,
                                    CustomPuzzleScreen& editor, ShareResultPopups& results) {
    auto& popup = DimmedPage(layer, "SharePuzzle");
    popup.AddComponent<platform::Popup>(CustomPuzzleScreen::kSharePopup);
    auto& share = popup.AddComponent<UIPopupSharePuzzle>();
    share.game = &game;
    share.editor = &editor;
    share.results = &results;
    auto& card = Panel(popup, "Card", {0, 60}, {460, 460}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 180}, {420, 56}, "Share your puzzle", 34), "Share.Title")
        .bold = true;
    Localize(Text(card, "NameTitle", {0, 118}, {400, 36}, "Your name", 22, Palette::SoftInk),
             "Share.Name");
    share._nameField =
        &Field(card, "NameField", 76, "Puzzle Enthusiast", "Share.NameHint", kNameLimit);
    Localize(Text(card, "MessageTitle", {0, 20}, {400, 36}, "A message with the link", 22,
                  Palette::SoftInk),
             "Share.Message");
    share._messageField = &Field(card, "MessageField", -22, "Can you solve this puzzle?",
                                 "Share.MessageHint", kMessageLimit);
    share._sendButton =
        &Localize(TextButton(card, "SendButton", {0, -110}, {260, 80}, "Send", 34, Palette::Video),
                  "Share.Send");
    share._sendButton->onClick.Add(&share, [&share] { share.OnSend(); });
    auto& cancel = Localize(
        TextButton(card, "CancelButton", {0, -192}, {200, 64}, "Cancel", 28, Palette::SoftInk),
        "Quit.Cancel");
    cancel.onClick.Add(&share, [&game] { game.HidePopup(CustomPuzzleScreen::kSharePopup); });
    popup.SetActive(false);
    return share;
}

}  // namespace scene
