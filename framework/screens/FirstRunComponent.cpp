#include "framework/screens/FirstRunComponent.h"

#include "framework/screens/FirstRun.h"
#include "framework/screens/FirstRunSequence.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"

namespace ZYR {

void FirstRunComponent::Start() {
    // This game keeps no maps, so the profile alone would call every launch a first one: a launch
    // after the first-run sequence has run is a later one, or the menu would fade in twice.
    const bool first =
        FirstRun::IsFirstRun() && !services().Preferences().HasKey(FirstRunSequence::kDoneKey);
    const auto& action = first ? FirstRun : NotFirstRun;
    if (action) action();
}

}  // namespace ZYR
