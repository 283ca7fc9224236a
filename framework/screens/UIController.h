#pragma once
// The screen layer of the framework: opens a screen by id and hides the others (or lays a popup
// screen over them), keeps the list of open screens whose last element is the current screen,
// answers the back button, and fades the two top-level layers (menu and game) in and out.
//
// Screens are separate from the interface framework's popups and game events: showing or hiding
// a screen sends no game event, and the back button here looks at screens only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Sequence.h"

namespace platform {
class OpacityGroup;
}

namespace ZYR {

class UIScreen;

class UIController : public SingletonComponent<UIController> {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr double kBackButtonLatchSeconds = 0.25;

    // --- Set by the scene --------------------------------------------------------------------
    std::vector<UIScreen*> uiScreens;  // every screen; lookups and loops run in this order
    platform::OpacityGroup* canvasGroup = nullptr;  // behind CanvasAlpha; may be absent
    platform::OpacityGroup* MainCanvas = nullptr;   // the menu layer
    platform::OpacityGroup* GameCanvas = nullptr;   // the game layer
    std::string MainScreenId = "main";

    // The audio layer hooks the popup open and close sounds here. While neither is hooked the
    // scene has no audio controller: screens stay silent and do not count their activations.
    platform::CallbackList<> OnOpenPopup;
    platform::CallbackList<> OnClosePopup;
    // Stamps UIScreen::LastClosed; replaceable so tests can drive it.
    std::function<int64_t()> NowTicks;

    // --- State -------------------------------------------------------------------------------
    std::map<std::string, float> hiddenScreenAlphas;  // saved by HideScreens, by screen id
    bool bCanUseBackButton = true;
    std::vector<UIScreen*> openScreens;

    // Told of every show that went through: (current id before the show, or "" when none;
    // requested id; overlay).
    platform::CallbackList<const std::string&, const std::string&, bool> OnSwitchingScreens;

    UIController();

    // --- Properties --------------------------------------------------------------------------
    float CanvasAlpha() const;
    void SetCanvasAlpha(float alpha);
    UIScreen* currentUIScreen() const;
    // Changes nothing: the current screen is always the last open one. Only logs the attempt.
    void SetCurrentUIScreen(UIScreen* screen);
    std::string CurrentScreenId() const;
    bool HasAudio() const { return !OnOpenPopup.Empty() || !OnClosePopup.Empty(); }

    // --- Navigation --------------------------------------------------------------------------
    // back and animate are accepted for the scene's buttons and have no effect. A screen that is
    // missing or already visible is left alone and onTweenFinished is not called.
    void Show(const std::string& id, bool back = false, bool animate = true, bool overlay = false,
              const std::function<void()>& onTweenFinished = {}, const std::string& data = "");
    void ShowBasic(const std::string& id);
    void Hide(const std::string& id);
    UIScreen* GetScreenInfo(const std::string& id) const;

    // Makes every screen but one transparent (keeping their opacities), and gives them back.
    void HideScreens(const std::string& exception);
    void UnhideScreens();
    // Opens the screens one per frame: all but the last open and transparent, the last shown.
    void DelayOpenScreens(std::vector<std::string> screens);

    // Fades the menu or the game layer; fading a layer in hands it the touches.
    void FadeMainCanvas(bool fadeOut);
    void FadeGameCanvas(bool fadeOut);
    // Asks every visible screen to refresh its contents.
    void UpdateAllActiveScreens();

    // The back button; ignored for 0.25 s after each accepted press.
    void ReportEscPressed();
    void EnableBackButton();

    // A player who skipped the loading screen wants the menu at once: for a moment after the
    // skip ("SkipLoading"), the layers and screens that fade in appear whole instead.
    bool InstantFades() const { return _instantFades; }
    static constexpr float kInstantFadeSeconds = 1.0f;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool _instantFades = false;

    void HideScreen(UIScreen& screen);
    platform::Sequence DelayOpenSequence(std::vector<std::string> screens);
    void FadeLayer(platform::OpacityGroup& group, float from, float to);
    platform::Sequence FadeLayerSequence(platform::OpacityGroup* group, float from, float to);
};

}  // namespace ZYR
