/*
 * Writes one board record into the parts of a leaderboard row, taking the icon and disc colour
 * from LookFor. Each part is checked for null, so a row that lacks some of them still fills the
 * rest.
 */
#include "online/Leaderboard_CellView.h"

#include "platform/scene/EngineServices.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// The match is exact and case-sensitive; any other name, an empty one included, keeps icon 0 on a
// white disc. Android changes only the icon.
Leaderboard_CellView::PlatformLook Leaderboard_CellView::LookFor(const std::string& platformName) {
    PlatformLook look{0, platform::Color::Hex(0xffffff)};
    if (platformName == "IPhonePlayer") {
        look.icon = 1;
        look.color = platform::Color::Hex(0x000000);
    } else if (platformName == "Android") {
        look.icon = 2;
    }
    return look;
}

void Leaderboard_CellView::SetData(const TopScore& record, const std::string& ownUserID) {
    const std::string& language = services().Localization().Language();
    // Numbers as the interface language writes them ("1.234" in German).
    if (rankText)
        rankText->SetText(platform::text::FormatInteger(int64_t{record.Ranking} + 1, language));
    if (nameText) nameText->SetText(record.userName);
    if (languageText) languageText->SetText(record.userCountry);
    if (scoreText) scoreText->SetText(platform::text::FormatInteger(record.score, language));
    const PlatformLook look = LookFor(record.userPlatform);
    if (platformIcon) platformIcon->color = look.color;
    // Switches the other icons off as well, since a recycled row still shows the icon of its
    // previous record.
    for (size_t i = 0; i < platformIcons.size(); ++i) {
        if (platformIcons[i]) platformIcons[i]->SetActive(static_cast<int>(i) == look.icon);
    }
    // Without the empty test, a record with no userID would be marked as own for a player who is
    // not signed in.
    if (ownMarker) ownMarker->SetActive(!ownUserID.empty() && record.userID == ownUserID);
}
