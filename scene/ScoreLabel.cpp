/*
 * Rewrites the label with a star and the current score in LateUpdate, so a changed score or
 * language shows without any notification.
 */
#include "scene/ScoreLabel.h"

#include <string>

#include "platform/services/LocalizationTable.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Label.h"
#include "session/GameController.h"

namespace scene {

void ScoreLabel::LateUpdate() {
    if (game && label)
        label->SetText("\u2605 " + platform::text::FormatInteger(
                                       game->Score(), game->services().Localization().Language()));
}

}  // namespace scene
