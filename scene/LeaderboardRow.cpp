/*
 * Lays out one empty leaderboard row and stores pointers to its changeable parts in the row's
 * Leaderboard_CellView, so that the same row can be filled with different entries later.
 */
#include "scene/LeaderboardRow.h"

#include "online/Leaderboard_CellView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/Palette.h"
#include "scene/PlatformIcons.h"
#include "scene/Widgets.h"

namespace scene {

// Positions count from the row's centre; a row 100 tall runs from 50 down to -50.
void BuildLeaderboardRow(platform::SceneObject& row) {
    auto& cell = row.AddComponent<Leaderboard_CellView>();
    // The own-row marker lies under the row's words: a gold frame on a pale gold card.
    auto& marker = Panel(row, "OwnMarker", {0, 0}, {kLeaderboardRowWidth - 4, 94},
                         platform::Color::Hex(0xfff1cc));
    // Panel has already put an Image on the marker, so the frame is set on that one.
    auto& markerImage = *marker.GetComponent<platform::Image>();
    markerImage.outline = Palette::Accent;
    markerImage.outlineWidth = 4;
    // Hidden at first, so that a row is not marked as the player's own before it is filled.
    marker.SetActive(false);
    cell.ownMarker = &marker;
    // A pencil line between rows.
    auto& rule = Panel(row, "Rule", {0, -49}, {kLeaderboardRowWidth - 40, 2}, Palette::Track);
    // The line covers -48 to -50, the row's bottom edge, and so stays clear of the marker, which
    // ends at -47.
    rule.GetComponent<platform::Image>()->shape = platform::ImageShape::Rect;

    cell.rankText = &Text(row, "Rank", {-186, 0}, {60, 60}, "", 30, Palette::Ink);
    cell.rankText->bold = true;

    auto& disc = row.CreateChild("PlatformIcon");
    disc.transform().localPosition = {-126, 0};
    disc.transform().size = {54, 54};
    cell.platformIcon =
        &disc.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    cell.platformIcon->outline = Palette::SoftInk;
    cell.platformIcon->outlineWidth = 2;
    // All three icons share the disc and start hidden, so one can be switched on without the
    // others showing through. Their order here is the order of the indexes in platformIcons.
    cell.platformIcons = {&PenguinIcon(disc, 40), &PhoneIcon(disc, 40), &RobotIcon(disc, 40)};
    for (platform::SceneObject* icon : cell.platformIcons)
        icon->SetActive(false);

    cell.nameText = &Text(row, "Name", {8, 15}, {210, 44}, "", 28, Palette::Ink);
    cell.nameText->align = platform::TextAlign::Left;
    cell.nameText->bold = true;
    cell.languageText = &Text(row, "Language", {8, -22}, {210, 30}, "", 20, Palette::SoftInk);
    cell.languageText->align = platform::TextAlign::Left;
    cell.scoreText = &Text(row, "Score", {148, 0}, {110, 60}, "", 30, Palette::Pencil);
    cell.scoreText->align = platform::TextAlign::Right;
    cell.scoreText->bold = true;
}

}  // namespace scene
