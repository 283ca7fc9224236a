/*
 * Builds and fills the two popups that report how a share ended. One component holds the labels of
 * both: its two Show methods write the texts first and then ask the game to show the popup by
 * name, while the OK buttons ask the game to hide it by the same name. Those names therefore have
 * to agree between the Popup components, the Show methods and the button handlers, which is why
 * they are shared constants.
 */
#include "scene/ShareResultPopups.h"

#include "online/FirebaseLinkManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {

using platform::SceneObject;

void ShareResultPopups::ShowLink(const std::string& appLink, const std::string& webForm,
                                 bool onClipboard) {
    link->SetText(appLink);
    webLink->SetText(webForm);
    // This line is looked up again on every call, as it depends on the outcome: onClipboard true
    // takes Share.Copied, false takes Share.NotCopied.
    copied->SetText(
        services().Localization().Get(onClipboard ? "Share.Copied" : "Share.NotCopied"));
    game->ShowPopup(kLinkPopup);
}

void ShareResultPopups::ShowCannotShare(const std::string& why) {
    reason->SetText(why);
    game->ShowPopup(kFailedPopup);
}

ShareResultPopups& BuildShareResultPopups(SceneObject& layer, GameController& game) {
    // The component sits on this parent and not on either page, so it stays on an active object
    // while both pages are switched off below.
    auto& object = layer.CreateChild("ShareResults");
    auto& results = object.AddComponent<ShareResultPopups>();
    results.game = &game;

    auto& ready = DimmedPage(object, "ShareLink");
    ready.AddComponent<platform::Popup>(ShareResultPopups::kLinkPopup);
    auto& card = Panel(ready, "Card", {0, 40}, {480, 520}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 208}, {440, 56}, "Your link is ready", 34), "Share.Ready")
        .bold = true;
    results.copied = &Text(card, "Copied", {0, 150}, {440, 44}, "", 24, Palette::RightInk);
    // Links are long: the small type keeps their start and their marker readable.
    results.link = &Text(card, "Link", {0, 90}, {440, 60}, "", 18, Palette::Pencil);
    results.webLink = &Text(card, "WebLink", {0, 36}, {440, 44}, "", 18, Palette::SoftInk);
    auto& mail = Localize(
        TextButton(card, "MailButton", {0, -64}, {300, 80}, "Send by e-mail", 30, Palette::Video),
        "Share.Mail");
    // The manager is looked up at the tap, not while the scene is being built, so it may come into
    // being later; without one the tap does nothing.
    mail.onClick.Add(&results, [] {
        if (FirebaseLinkManager::Exists()) FirebaseLinkManager::Instance()->MailLink();
    });
    auto& ok = Localize(
        TextButton(card, "OkButton", {0, -170}, {200, 76}, "OK", 34, Palette::Accent), "Popup.Ok");
    ok.onClick.Add(&results, [&game] { game.HidePopup(ShareResultPopups::kLinkPopup); });
    ready.SetActive(false);

    auto& failed = DimmedPage(object, "ShareFailed");
    failed.AddComponent<platform::Popup>(ShareResultPopups::kFailedPopup);
    auto& failedCard = Panel(failed, "Card", {0, 40}, {440, 360}, Palette::Card);
    failedCard.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(failedCard, "Title", {0, 116}, {400, 56}, "This puzzle cannot be shared", 30,
                  Palette::WrongInk),
             "Share.CannotTitle")
        .bold = true;
    // Left empty here; ShowCannotShare fills it before each showing.
    results.reason = &Text(failedCard, "Reason", {0, 30}, {380, 100}, "", 24, Palette::Ink);
    auto& failedOk = Localize(
        TextButton(failedCard, "OkButton", {0, -110}, {200, 76}, "OK", 34, Palette::Accent),
        "Popup.Ok");
    failedOk.onClick.Add(&results, [&game] { game.HidePopup(ShareResultPopups::kFailedPopup); });
    failed.SetActive(false);
    return results;
}

}  // namespace scene
