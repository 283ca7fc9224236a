#pragma once
// One screen of the interface: a component on the root object of the screen. The UIController
// opens and hides screens by id; a shown screen fades its opacity group in over 0.25 s and
// blocks touches, a hidden one is transparent at once and lets touches through.
//
// "Visible" (IsActive) means the group's opacity is above 0; ActiveScreen is the show/hide flag.
// The two differ on purpose: a screen can be open and transparent (DelayOpenScreens,
// UIController::HideScreens).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"

namespace platform {
class OpacityGroup;
class Transform;
}  // namespace platform

namespace ZYR {

class UIController;

class UIScreen : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    // --- Set by the scene --------------------------------------------------------------------
    std::string id;
    float defaultAlpha = 1;
    bool UseFadeIn = true;
    // Kept for the scene's sake; hiding is always instant, because the controller treats any
    // opacity above 0 as visible and would refuse to reopen a screen that is still fading out.
    bool UseFadeOut = true;
    bool IsPopup = false;
    platform::OpacityGroup* canvasGroup = nullptr;  // else the group on the screen's own object
    int64_t LastClosed = 0;                         // local clock ticks of the last hide
    std::vector<std::function<void()>> OnShow;
    std::vector<std::function<void()>> OnHide;
    std::function<void()> OnHideSelf;
    std::function<void()> OnEscKey;
    bool bClosePopupOnEsc = true;
    bool bSupressSounds = false;
    bool HideAllOthers = false;
    int soundcount = 0;  // activations that reached the sound step; the first is silent
    bool ActiveScreen = false;

    // --- Properties --------------------------------------------------------------------------
    float Alpha() const;
    void SetAlpha(float alpha);
    platform::Transform& RectT() const;
    bool IsActive() const;

    // --- Operations --------------------------------------------------------------------------
    // Shows (fade in, block touches, OnShow) or hides (transparent, OnHiding, OnHide) the screen.
    virtual void SetActive(bool bActive);
    // Takes the opacity group of the screen's own object, when it has one.
    virtual void Initialize();
    // Refresh hooks for screens with contents; data is "" on a show and "update" on a refresh.
    virtual void OnShowing(const std::string& data);
    virtual void OnHiding();
    virtual void HideSelf();
    virtual void ShowSelf();
    // The back button reached this screen: a popup closes itself, then OnEscKey runs.
    virtual void EscapePressed();

protected:
    void Awake() override;

private:
    platform::Sequence FadeIn();
    void PlaySound(bool opening);

    platform::RoutineHandle _fade;
};

}  // namespace ZYR
