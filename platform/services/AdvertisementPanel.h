#pragma once
// The full-window panel of our simulated rewarded video: an opaque backdrop over the whole view,
// a friendly advertisement card, a countdown of the video's remaining seconds and a close button.
// It counts in real seconds, so the ad runs on while the game's time is paused, and it follows
// the camera so that it keeps covering the view.
#include <functional>

#include "platform/scene/Component.h"

namespace platform {

class Button;
class Label;
class SceneObject;

class AdvertisementPanel : public Component {
public:
    // Makes the panel as the last (topmost) child of `parent`.
    static AdvertisementPanel& Build(SceneObject& parent, double videoSeconds);

    double Remaining() const { return _remaining; }
    bool IsFinished() const { return _finished; }
    Button& CloseButton() const { return *_close; }
    Button& Card() const { return *_card; }
    Label& Countdown() const { return *_countdown; }

    // What the panel tells its provider.
    std::function<void()> onFinished;  // the countdown reached zero
    std::function<void()> onClicked;   // the card was tapped
    std::function<void()> onClosed;    // the close button was pressed
    std::function<void()> onGone;      // destroyed by anything else (its scene went away)

    // Closes the panel without telling anyone: the provider is done with it.
    void Dismiss();

    // The countdown text for a number of remaining seconds.
    static std::string CountdownText(double remaining);

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CoverView();

    double _remaining = 0;
    bool _finished = false;
    Button* _close = nullptr;
    Button* _card = nullptr;
    Label* _countdown = nullptr;
};

}  // namespace platform
