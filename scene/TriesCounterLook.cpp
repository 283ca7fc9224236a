/*
 * Recolours a label each late update from the figure's count of shown parts.
 */
#include "scene/TriesCounterLook.h"

#include "platform/ui/Label.h"
#include "session/StickmanController.h"

namespace scene {

void TriesCounterLook::LateUpdate() {
    if (figure && label) label->color = figure->ShownCount() > 0 ? missed : plain;
}

}  // namespace scene
