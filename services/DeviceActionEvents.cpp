/*
 * Passes three named game events on to the matching device actions, from the component's awakening
 * until its destruction; events with other names are ignored.
 */
#include "services/DeviceActionEvents.h"

#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "services/MobileActionsController.h"

namespace ZYR {

void DeviceActionEvents::Awake() {
    gameObject().GetEngine().Events().Listen(this, [](const platform::GameEvent& event) {
        if (event.name == MobileActionsController::kRateEvent)
            MobileActionsController::OpenAppRating(true);
        else if (event.name == MobileActionsController::kFeedbackEvent)
            MobileActionsController::SendFeedback();
        else if (event.name == MobileActionsController::kCrossPromotionEvent)
            MobileActionsController::OpenCrossPromotion();
    });
}

void DeviceActionEvents::OnDestroy() {
    // Uses the same key as Listen, so the engine keeps no listener registered for a destroyed
    // component.
    gameObject().GetEngine().Events().StopListening(this);
}

}  // namespace ZYR
