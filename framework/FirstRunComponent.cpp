/*
 * Runs one of two optional callbacks at start, chosen by IsFirstRun.
 */
#include "framework/FirstRunComponent.h"

#include "framework/FirstRun.h"

namespace ZYR {

void FirstRunComponent::Start() {
    const auto& action = ZYR::FirstRun::IsFirstRun() ? FirstRun : NotFirstRun;
    if (action) action();
}

}  // namespace ZYR
