#pragma once
// The loading screen of the start-up scene: 0.65 s after it starts it loads `scenename`
// additively, moves its progress bar towards 95 % while the load runs and towards 100 % once the
// load reports 0.9, makes the loaded scene active, stays at least 3.25 s after the load began,
// fades away over 1 s and unloads its own scene.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Image;
class OpacityGroup;
struct SceneLoad;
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

    // --- Set by the scene --------------------------------------------------------------------
    std::string scenename = "Main";
    platform::OpacityGroup* canvas = nullptr;  // the loading screen
    platform::Image* image = nullptr;          // the progress bar; its fill is the progress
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

protected:
    void Start() override;
    void Update() override;

private:
    void StartLoading();
    void FixedStep();
    void LoadCompleted();
    void Finish();

    float _fixedTime = 0;
    // Lets the load's completion tell whether this component still exists.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace ZYR
