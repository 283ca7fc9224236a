#include "framework/screens/FirstRunSequence.h"

#include "framework/screens/UIController.h"
#include "platform/storage/PreferenceStore.h"

namespace ZYR {

void FirstRunSequence::Start() {
    platform::PreferenceStore& store = services().Preferences();
    store.SetInt("Runs", store.GetInt("Runs", 0) + 1);
    StartCoroutine(Run());
}

platform::Sequence FirstRunSequence::Run() {
    // The rest of the main scene gets its first frames before the menu layer appears.
    co_await platform::WaitFrames(3);
    platform::PreferenceStore& store = services().Preferences();
    if (store.HasKey(kDoneKey)) {
        if (UIController* ui = UIController::Instance()) ui->FadeMainCanvas(false);
    } else {
        store.SetInt(kDoneKey, 0);
        co_await platform::NextFrame();
    }
}

void FirstRunSequence::OlduserSet() {
    services().Preferences().SetInt("OLDUSER", 0);
}

}  // namespace ZYR
