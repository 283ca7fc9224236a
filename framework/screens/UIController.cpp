/*
 * Keeps one list of open screens in step with what is shown: Show appends to it, HideScreen
 * removes from it, and the current screen is read from its end. Start hides every screen, then
 * opens the ones named in SceneParameters or, from the second launch on, the main screen. The
 * screens do their own fading, sounds and actions in UIScreen::SetActive, while the menu and game
 * layers are faded here by coroutines. A loading-screen skip sets a flag that both kinds of fade
 * check on each step.
 */
#include "framework/screens/UIController.h"

#include <algorithm>

#include "framework/screens/LoadingScene.h"
#include "framework/screens/LocalClock.h"
#include "framework/screens/SceneParameters.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/OpacityGroup.h"

namespace ZYR {
namespace {

constexpr const char* kFirstRunKey = "FirstRunSequenceUI";
constexpr int kScreenParameterCount = 10;

std::string DisplayText(const UIScreen* screen) {
    return screen ? screen->gameObject().Name() + " (UIScreen)" : "null";
}

}  // namespace

UIController::UIController() : NowTicks(LocalClock::NowTicks) {}

float UIController::CanvasAlpha() const {
    return canvasGroup ? canvasGroup->alpha : 1.0f;
}

void UIController::SetCanvasAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

UIScreen* UIController::currentUIScreen() const {
    return openScreens.empty() ? nullptr : openScreens.back();
}

void UIController::SetCurrentUIScreen(UIScreen* screen) {
    platform::Log::Info("WARNING current Screen set " + DisplayText(screen));
}

std::string UIController::CurrentScreenId() const {
    const UIScreen* current = currentUIScreen();
    return current ? current->id : std::string();
}

void UIController::OnEnable() {
    // From the moment the scene is alive: the loading screen's skip may come before Start.
    engine().Events().Listen(this, [this](const platform::GameEvent& e) {
        if (e.name != LoadingScene::kSkipEvent) return;
        _instantFades = true;
        // A second skip restarts the full second. Skips at 0 s and 0.6 s end the window at 1.6 s;
        // with the first timer left running it would end at 1.0 s.
        CancelInvoke("EndInstantFades");
        Invoke("EndInstantFades", kInstantFadeSeconds, [this] { _instantFades = false; });
    });
}

void UIController::Start() {
    openScreens.clear();
    for (UIScreen* screen : uiScreens) {
        if (!screen) continue;
        // Initialize must come before the hide: UIScreen::SetActive returns early while the screen
        // has no opacity group, and the screen would keep its opacity.
        screen->Initialize();
        screen->gameObject().SetActive(true);
        // Every screen's first hide is silent: it is what makes its first show sound.
        HideScreen(*screen);
    }

    std::vector<std::string> requested;
    // Slots 0 to 9 are read in order and gaps are skipped: with only UISCREEN_0 and UISCREEN_3
    // set, the list has two entries and the second is the one finally shown.
    for (int digit = 0; digit < kScreenParameterCount; ++digit) {
        if (auto id = SceneParameters::GetString("UISCREEN_" + std::to_string(digit)))
            requested.push_back(*id);
    }
    if (!requested.empty()) {
        DelayOpenScreens(std::move(requested));
        // Requested screens replace the main screen, and the first-run key is neither read nor
        // stored on this path.
        return;
    }
    platform::PreferenceStore& store = services().Preferences();
    if (store.HasKey(kFirstRunKey)) {
        Show(MainScreenId, false, true, false, {}, "");
    } else {
        // The first launch shows nothing: the scene's first-run pieces decide what is seen.
        store.SetInt(kFirstRunKey, 0);
    }
}

UIScreen* UIController::GetScreenInfo(const std::string& id) const {
    for (UIScreen* screen : uiScreens) {
        if (screen && screen->id == id) return screen;
    }
    platform::Log::Warning("[UIScreenController] No UIScreen exists with the id " + id);
    return nullptr;
}

void UIController::Show(const std::string& id, bool back, bool animate, bool overlay,
                        const std::function<void()>& onTweenFinished, const std::string& data) {
    (void)back;
    (void)animate;
    UIScreen* screen = GetScreenInfo(id);
    // IsActive goes by opacity, so a screen that is open but transparent passes this test and can
    // be shown again.
    if (!screen || screen->IsActive()) return;
    if (screen->IsPopup) overlay = true;
    if (!overlay) {
        // Clearing the way is silent: only the screen being shown makes a sound.
        for (UIScreen* other : uiScreens) {
            if (!other) continue;
            // The old flag is put back afterwards, so a screen the scene has muted for good stays
            // muted.
            const bool suppressed = other->bSupressSounds;
            other->bSupressSounds = true;
            HideScreen(*other);
            other->bSupressSounds = suppressed;
        }
    }
    // The contents are filled in before SetActive starts to make the screen visible.
    screen->OnShowing(data);
    screen->SetActive(true);
    if (onTweenFinished) onTweenFinished();
    // Sent before the screen joins the list, so a popup opened over "main" reports "main" as the
    // current id and not its own.
    OnSwitchingScreens.Invoke(CurrentScreenId(), id, overlay);
    // A transparent screen shown again as an overlay may still be listed; a second entry would
    // outlive its next hide, which erases just one.
    if (std::find(openScreens.begin(), openScreens.end(), screen) == openScreens.end())
        openScreens.push_back(screen);
}

void UIController::ShowBasic(const std::string& id) {
    Show(id, false, true, false, {}, "");
}

void UIController::Hide(const std::string& id) {
    if (UIScreen* screen = GetScreenInfo(id)) HideScreen(*screen);
}

void UIController::HideScreen(UIScreen& screen) {
    screen.SetActive(false);
    // Searched after SetActive, because the hide actions it runs may change the list and
    // invalidate an earlier iterator.
    auto it = std::find(openScreens.begin(), openScreens.end(), &screen);
    if (it != openScreens.end()) openScreens.erase(it);
}

// Only opacity changes here: the screens stay in openScreens and no hide action or sound runs.
// Each call drops the opacities saved by the one before.
void UIController::HideScreens(const std::string& exception) {
    hiddenScreenAlphas.clear();
    for (UIScreen* screen : uiScreens) {
        if (!screen || screen->id == exception) continue;
        hiddenScreenAlphas[screen->id] = screen->Alpha();
        screen->SetAlpha(0);
    }
}

void UIController::UnhideScreens() {
    if (hiddenScreenAlphas.empty()) return;
    for (UIScreen* screen : uiScreens) {
        // A screen closed in the meantime must not come back: one saved at 0.8 and then hidden has
        // ActiveScreen false and stays at 0.
        if (!screen || !screen->ActiveScreen) continue;
        auto it = hiddenScreenAlphas.find(screen->id);
        if (it != hiddenScreenAlphas.end()) screen->SetAlpha(it->second);
    }
}

void UIController::DelayOpenScreens(std::vector<std::string> screens) {
    if (screens.empty()) return;
    StartCoroutine(DelayOpenSequence(std::move(screens)));
}

// The list is held by value since it is read across several frames. For A, B, C, the loop opens A
// and B a frame apart and ShowBasic then shows C; a list of one skips the loop.
platform::Sequence UIController::DelayOpenSequence(std::vector<std::string> screens) {
    for (size_t i = 0; i + 1 < screens.size(); ++i) {
        if (UIScreen* screen = GetScreenInfo(screens[i])) {
            const bool fade = screen->UseFadeIn;
            // With the fade off, ShowSelf sets the opacity directly and the 0 below is final. A
            // running fade would raise it again on the next frame.
            screen->UseFadeIn = false;
            screen->ShowSelf();
            screen->UseFadeIn = fade;
            screen->SetAlpha(0);
        }
        co_await platform::NextFrame();
    }
    ShowBasic(screens.back());
    co_await platform::NextFrame();
}

void UIController::FadeMainCanvas(bool fadeOut) {
    if (MainCanvas) {
        if (fadeOut) {
            // Fading out leaves the touch flags alone; they change hands when the other layer
            // fades in.
            FadeLayer(*MainCanvas, 1, 0);
        } else {
            FadeLayer(*MainCanvas, 0, 1);
            // Touches switch over at once, not at the end of the fade.
            MainCanvas->blocksRaycasts = true;
            MainCanvas->interactable = true;
            if (GameCanvas) {
                GameCanvas->blocksRaycasts = false;
                GameCanvas->interactable = false;
            }
        }
    } else {
        platform::Log::Warning("ZYR. UIController has no menu layer to fade.");
    }
    // Runs for both directions, and also when there is no menu layer.
    for (UIScreen* screen : uiScreens) {
        if (screen && screen->IsActive()) screen->OnShowing("");
    }
}

void UIController::FadeGameCanvas(bool fadeOut) {
    if (!GameCanvas) {
        platform::Log::Warning("ZYR. UIController has no game layer to fade.");
        return;
    }
    if (fadeOut) {
        FadeLayer(*GameCanvas, 1, 0);
        return;
    }
    FadeLayer(*GameCanvas, 0, 1);
    if (MainCanvas) {
        MainCanvas->blocksRaycasts = false;
        MainCanvas->interactable = false;
    }
    GameCanvas->blocksRaycasts = true;
    GameCanvas->interactable = true;
}

void UIController::OnDisable() {
    engine().Events().StopListening(this);
}

void UIController::FadeLayer(platform::OpacityGroup& group, float from, float to) {
    // Layer fades are never cancelled; two on one group run side by side and the later one,
    // stepping after the earlier each frame, has the last word.
    if (gameObject().ActiveInHierarchy() && !_instantFades) {
        // The coroutine is started only on an active object; otherwise, or just after a skip, the
        // layer jumps to its end value.
        StartCoroutine(FadeLayerSequence(&group, from, to));
    } else {
        group.alpha = to;
    }
}

platform::Sequence UIController::FadeLayerSequence(platform::OpacityGroup* group, float from,
                                                   float to) {
    float elapsed = 0;
    for (;;) {
        elapsed += Time().UnscaledDeltaTime();
        // Checked on every step, so a skip also finishes a fade already under way. Writing the end
        // value itself avoids overshoot: fading out, 0.3 s would otherwise give -0.2.
        if (elapsed >= kFadeSeconds || _instantFades) {
            group->alpha = to;
            co_return;
        }
        // Fading out from 1 to 0, 0.1 s of the 0.25 s gives 1 - 0.4 = 0.6.
        group->alpha = from + (to - from) * (elapsed / kFadeSeconds);
        co_await platform::NextFrame();
    }
}

void UIController::UpdateAllActiveScreens() {
    for (UIScreen* screen : uiScreens) {
        // The text "update" lets an override tell this refresh from the empty string
        // FadeMainCanvas sends.
        if (screen && screen->IsActive()) screen->OnShowing("update");
    }
}

void UIController::ReportEscPressed() {
    if (!bCanUseBackButton) return;
    // Cleared before the screen reacts, so a press reported from within its escape action is
    // ignored too.
    bCanUseBackButton = false;
    if (UIScreen* current = currentUIScreen()) {
        current->EscapePressed();
    } else {
        // With nothing open, back leads to the main screen.
        ShowBasic(MainScreenId);
    }
    Invoke("EnableBackButton", kBackButtonLatchSeconds, [this] { EnableBackButton(); });
}

void UIController::EnableBackButton() {
    bCanUseBackButton = true;
}

}  // namespace ZYR
