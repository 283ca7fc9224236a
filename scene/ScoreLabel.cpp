#include "scene/ScoreLabel.h"

#include <string>

#include "platform/ui/Label.h"
#include "session/GameController.h"

namespace scene {

void ScoreLabel::LateUpdate() {
    if (game && label) label->SetText("\u2605 " + std::to_string(game->Score()));
}

}  // namespace scene
