#include "framework/screens/LoadingScene.h"

#include <algorithm>

#include "framework/screens/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

namespace ZYR {

LoadingScene::LoadingScene() : NowSec(LocalClock::NowSec) {}

bool LoadingScene::Skip(platform::Engine& engine) {
    for (platform::Scene* scene : engine.Scenes()) {
        const auto* loading = scene->Root().GetComponentInChildren<LoadingScene>();
        if (!loading || !loading->Showing()) continue;
        engine.Events().Send(kSkipEvent);
        return true;
    }
    return false;
}

void LoadingScene::Start() {
    engine().Events().Listen(this, [this](const platform::GameEvent& e) {
        if (e.name == kSkipEvent) OnSkip();
    });
    if (skipButton) {
        platform::SceneObject* source = &skipButton->gameObject();
        skipButton->onClick.Add(this,
                                [this, source] { engine().Events().Send(kSkipEvent, source); });
    }
    if (bSkipHold) {
        StartLoading();  // no wait at all
    } else {
        Invoke("StartLoading", kStartDelay, [this] { StartLoading(); });
    }
}

void LoadingScene::OnDestroy() {
    engine().Events().StopListening(this);
}

void LoadingScene::OnSkip() {
    if (bLoaded || _skipRequested) return;
    _skipRequested = true;
    if (!asyncOperation) {
        CancelInvoke("StartLoading");
        StartLoading();
        return;  // the screen goes when the scene is there
    }
    // Only once the scene is there: going earlier would leave the player in front of nothing.
    if (!engine().FindScene(scenename)) return;
    if (_sequence) _sequence->Kill();  // the hold and the fade
    Finish();
}

void LoadingScene::StartLoading() {
    if (asyncOperation) return;
    timestart = NowSec();
    asyncOperation = engine().LoadSceneAsync(scenename);
    std::weak_ptr<int> alive = _alive;
    asyncOperation->completed.push_back([this, alive] {
        if (!alive.expired()) LoadCompleted();
    });
}

void LoadingScene::Update() {
    // Real frame time: nothing may freeze the loading bar.
    _fixedTime += Time().UnscaledDeltaTime();
    while (_fixedTime >= kFixedStep) {
        _fixedTime -= kFixedStep;
        FixedStep();
    }
}

void LoadingScene::FixedStep() {
    if (!asyncOperation || bLoaded) return;
    desiredvalue = asyncOperation->progress < 0.9f ? 0.95f : 1.0f;
    const float t = std::clamp(speed * kFixedStep, 0.0f, 1.0f);
    currentvalue += (desiredvalue - currentvalue) * t;
    if (image) image->fillAmount = currentvalue;
}

void LoadingScene::LoadCompleted() {
    const double elapsed = NowSec() - timestart;
    platform::Scene* loaded = engine().FindScene(scenename);
    if (!loaded) {
        // Fading away now would leave the player in front of nothing; the screen stays.
        platform::Log::Error("ZYR. The scene '" + scenename +
                             "' did not load; the loading screen stays.");
        return;
    }
    engine().SetActiveScene(*loaded);
    if (bLoaded) return;  // already skipped
    if (_skipRequested) {
        // The tap came before the scene: the scene hears it now, and the screen goes.
        engine().Events().Send(kSkipEvent);
        Finish();
        return;
    }
    double hold = elapsed > 0 && elapsed < kMinimumHold ? kMinimumHold - elapsed + kHoldAfterLoad
                                                        : kHoldAfterLoad;
    if (bSkipHold) hold = 0;
    auto sequence = _sequence = Tweens().NewSequence(this);
    sequence->SetUnscaled();
    sequence->AppendInterval(static_cast<float>(hold));
    if (canvas) {
        platform::OpacityGroup* group = canvas;
        sequence->Append(Tweens().ToFloat(
            group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
            0.0f, kFadeSeconds));
    } else {
        sequence->AppendInterval(kFadeSeconds);
    }
    sequence->AppendInterval(kAfterFadeSeconds).AppendCallback([this] { Finish(); });
}

void LoadingScene::Finish() {
    if (bLoaded) return;
    bLoaded = true;
    if (skipButton) skipButton->interactable = false;
    if (canvas) {
        canvas->alpha = 0;
        canvas->blocksRaycasts = false;
    }
    // Our own scene: "Loading" in this game.
    engine().UnloadScene(gameObject().GetScene().Name());
}

}  // namespace ZYR
