#pragma once
// The loading screen of the start-up scene: 0.65 s after it starts it loads `scenename`
// additively, moves its progress bar towards 95 % while the load runs and towards 100 % once the
// load reports 0.9, makes the loaded scene active, stays at least 3.25 s after the load began,
// fades away over 1 s and unloads its own scene.
//
// A player who does not want to wait skips all of it: a tap on the screen (its skip button) or a
// key (the window calls Skip) sends the game event "SkipLoading", and the screen goes at once,
// as soon as the scene it loads is there (the load starts at once if it had not yet). The main
// scene hears the same event and drops its own loading overlay.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Button;
class Engine;
class Image;
class OpacityGroup;
struct SceneLoad;
class TweenSequence;
}  // namespace platform

namespace ZYR {

class LoadingScene : public platform::Component {
public:
    static constexpr double kStartDelay = 0.65;
    // The bar moves in fixed steps on the frame clock, so its speed does not depend on the
    // frame rate.
    static constexpr float kFixedStep = 0.02f;
    static constexpr double kMinimumHold = 2.0;
    static constexpr double kHoldAfterLoad = 1.25;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kAfterFadeSeconds = 1.0f;
    static constexpr const char* kSkipEvent = "SkipLoading";

    // Asks a loading screen that still shows to go at once; false when none shows (the key or
    // tap is then the game's).
    static bool Skip(platform::Engine& engine);

    // --- Set by the scene --------------------------------------------------------------------
    std::string scenename = "Main";
    platform::OpacityGroup* canvas = nullptr;  // the loading screen
    platform::Image* image = nullptr;          // the progress bar; its fill is the progress
    // Covers the screen; a tap on it skips the wait. Without one only Skip does.
    platform::Button* skipButton = nullptr;
    // Local clock seconds; replaceable so tests can drive it.
    std::function<double()> NowSec;
    // Benchmarks and tests skip the minimum time on screen: the load starts at once and the
    // screen fades as soon as the scene is there.
    bool bSkipHold = false;

    // --- State -------------------------------------------------------------------------------
    double timestart = 0;
    std::shared_ptr<platform::SceneLoad> asyncOperation;
    float desiredvalue = 0;
    float currentvalue = 0;
    float speed = 0.85f;
    bool bLoaded = false;

    LoadingScene();

    // Whether the screen is still up (not yet gone by its fade or a skip).
    bool Showing() const { return !bLoaded; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSkip();
    void StartLoading();
    void FixedStep();
    void LoadCompleted();
    void Finish();

    float _fixedTime = 0;
    bool _skipRequested = false;
    std::shared_ptr<platform::TweenSequence> _sequence;
    // Lets the load's completion tell whether this component still exists.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace ZYR
