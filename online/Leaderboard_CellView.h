#pragma once
// One row of the leaderboard: rank, nickname, language, platform icon and score of a board
// record, and a marker on the player's own row. The row's parts are made by the scene; a row is
// recycled by the list view, so SetData rewrites every part each time.
#include <array>
#include <string>

#include "online/TopScore.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Image;
class Label;
class SceneObject;
}  // namespace platform

class Leaderboard_CellView : public platform::Component {
public:
    platform::Label* rankText = nullptr;
    platform::Label* nameText = nullptr;
    platform::Label* languageText = nullptr;
    platform::Label* scoreText = nullptr;
    // The disc behind the icon: its colour follows the platform.
    platform::Image* platformIcon = nullptr;
    platform::SceneObject* ownMarker = nullptr;
    // The three icons: other platforms (this desktop's own), iPhone, Android.
    std::array<platform::SceneObject*, 3> platformIcons{};

    // Which icon and disc colour a platform name gets.
    struct PlatformLook {
        int icon = 0;
        platform::Color color;
    };
    static PlatformLook LookFor(const std::string& platformName);

    // Fills the row with the record; the marker shows when the record is the player's own
    // (ownUserID is the signed-in player's id, empty when not signed in: then no row is own).
    void SetData(const TopScore& record, const std::string& ownUserID);
};
