#include "framework/screens/UIScreen.h"

#include "framework/screens/LocalClock.h"
#include "framework/screens/UIController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/OpacityGroup.h"

namespace ZYR {
namespace {

// The controller if the scene has one; screens work without it, only quieter.
UIController* Controller() {
    return UIController::Exists() ? UIController::Instance() : nullptr;
}

void RunAll(const std::vector<std::function<void()>>& actions) {
    // A copy: an action may rewire the screen it belongs to.
    const auto calls = actions;
    for (const auto& call : calls) {
        if (call) call();
    }
}

}  // namespace

void UIScreen::Awake() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<platform::OpacityGroup>();
}

void UIScreen::Initialize() {
    // A screen whose own object has no group keeps the one the scene gave it.
    if (auto* own = gameObject().GetComponent<platform::OpacityGroup>()) canvasGroup = own;
}

float UIScreen::Alpha() const {
    return canvasGroup ? canvasGroup->alpha : 0.0f;
}

void UIScreen::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

platform::Transform& UIScreen::RectT() const {
    return transform();
}

bool UIScreen::IsActive() const {
    return Alpha() > 0;
}

void UIScreen::SetActive(bool bActive) {
    ActiveScreen = bActive;
    _fade.Stop();
    if (!canvasGroup) return;
    PlaySound(bActive);
    UIController* controller = Controller();
    if (bActive) {
        // The fade needs a running object; a screen under a switched-off parent shows at once.
        if (UseFadeIn && gameObject().ActiveInHierarchy()) {
            _fade = StartCoroutine(FadeIn());
        } else {
            SetAlpha(defaultAlpha);
        }
        if (HideAllOthers && controller) controller->HideScreens(id);
        canvasGroup->blocksRaycasts = true;
        RunAll(OnShow);
    } else {
        if (HideAllOthers && controller) controller->UnhideScreens();
        LastClosed =
            controller && controller->NowTicks ? controller->NowTicks() : LocalClock::NowTicks();
        SetAlpha(0);
        canvasGroup->blocksRaycasts = false;
        OnHiding();
        RunAll(OnHide);
    }
}

void UIScreen::PlaySound(bool opening) {
    UIController* controller = Controller();
    if (!controller || !controller->HasAudio() || bSupressSounds) return;
    // The first activation of a screen is the controller's start-up hide: silent.
    if (soundcount > 0) {
        if (opening) {
            controller->OnOpenPopup.Invoke();
        } else {
            controller->OnClosePopup.Invoke();
        }
    }
    ++soundcount;
}

platform::Sequence UIScreen::FadeIn() {
    // Real frame time: a screen shown while the game clock is paused must still appear.
    float elapsed = 0;
    for (;;) {
        if (!ActiveScreen) co_return;
        elapsed += Time().UnscaledDeltaTime();
        const bool instant = UIController::Exists() && UIController::Instance()->InstantFades();
        if (elapsed >= kFadeSeconds || instant) {
            SetAlpha(defaultAlpha);
            co_return;
        }
        SetAlpha(defaultAlpha * (elapsed / kFadeSeconds));
        co_await platform::NextFrame();
    }
}

void UIScreen::OnShowing(const std::string& data) {
    (void)data;
}

void UIScreen::OnHiding() {}

void UIScreen::HideSelf() {
    if (UIController* controller = UIController::Instance()) controller->Hide(id);
    if (OnHideSelf) OnHideSelf();
}

void UIScreen::ShowSelf() {
    if (UIController* controller = UIController::Instance()) controller->ShowBasic(id);
}

void UIScreen::EscapePressed() {
    if (IsPopup && bClosePopupOnEsc) HideSelf();
    if (OnEscKey) OnEscKey();
}

}  // namespace ZYR
