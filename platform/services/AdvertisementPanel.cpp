/*
 * Lays an opaque ad over the game and counts down the seconds until its reward. Build assembles
 * the tree of scene objects while it is switched off, and gives the component plain pointers to
 * the buttons and label that live under the same root. Update then lowers the time and reports the
 * finish once, while LateUpdate fits the root to the camera again. Closing goes through Dismiss,
 * which drops the callbacks before destroying the object, so OnDestroy reports just those endings
 * that Dismiss did not start.
 */
#include "platform/services/AdvertisementPanel.h"

#include <cmath>
#include <string>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {
namespace {

constexpr Vec2 kDefaultView{540, 960};
constexpr Color kBackdrop = Color::Hex(0x23262e);
constexpr Color kCard = Color::Hex(0xfdf8ec);
constexpr Color kInk = Color::Hex(0x2f2a26);
constexpr Color kSoftInk = Color::Hex(0x7a7068);
constexpr Color kAccent = Color::Hex(0xf4a63a);
constexpr Color kLight = Color::Hex(0xf2f2f2);

SceneObject& Child(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    return o;
}

Label& Text(SceneObject& parent, const char* name, Vec2 at, Vec2 size, std::string text,
            float fontSize, Color color, bool bold = false) {
    auto& label =
        Child(parent, name, at, size).AddComponent<Label>(std::move(text), fontSize, color);
    label.bold = bold;
    return label;
}

const Camera* DrawingCamera(const Engine& engine) {
    // The renderer draws through the deepest camera; so must we cover it.
    const Camera* camera = nullptr;
    for (const Camera* c : engine.FindObjectsOfType<Camera>()) {
        // With >=, the camera found last wins a tie: of the depths 0, 2, 2 the third is taken. The
        // result is null when the scene has no camera.
        if (!camera || c->depth >= camera->depth) camera = c;
    }
    return camera;
}

}  // namespace

AdvertisementPanel& AdvertisementPanel::Build(SceneObject& parent, double videoSeconds) {
    auto& root = parent.CreateChild("RewardedAdPanel");
    // Built switched off and brought alive whole, as scenes are.
    root.SetActive(false);
    root.transform().size = kDefaultView;
    root.AddComponent<Image>(kBackdrop, ImageShape::Rect);
    root.AddComponent<OpacityGroup>(1.0f);  // blocks every touch meant for the game below

    auto& card = Child(root, "Card", {0, 70}, {440, 470});
    auto& cardImage = card.AddComponent<Image>(kCard, ImageShape::RoundedRect);
    cardImage.cornerRadius = 24;
    Text(card, "Badge", {0, 200}, {400, 34}, "Advertisement", 22, kSoftInk);
    auto& pencil = Child(card, "Picture", {0, 90}, {120, 120});
    pencil.AddComponent<Image>(kAccent, ImageShape::Circle);
    Text(pencil, "Glyph", {0, 0}, {120, 120}, "A", 64, kCard, true);
    Text(card, "Headline", {0, -20}, {420, 50}, "Sharpen your pencils!", 34, kInk, true);
    Text(card, "Message", {0, -80}, {420, 40}, "A fresh puzzle waits every day.", 24, kInk);
    Text(card, "Thanks", {0, -160}, {420, 40}, "Thanks for watching!", 22, kSoftInk);

    auto& panel = root.AddComponent<AdvertisementPanel>();
    panel._card = &card.AddComponent<Button>();
    // A NaN, infinite or negative length becomes 0. The label then reads "Reward earned" from the
    // start, but onFinished still waits for the first Update, so the caller has time to set it
    // after Build returns.
    panel._remaining = std::isfinite(videoSeconds) && videoSeconds > 0 ? videoSeconds : 0;
    panel._countdown = &Text(root, "Countdown", {0, -280}, {480, 44},
                             CountdownText(panel._remaining), 28, kLight, true);

    // Top right, well inside the view and bigger than a fingertip.
    auto& close = Child(root, "CloseButton", {214, 424}, {72, 72});
    close.AddComponent<Image>(kLight, ImageShape::Circle);
    Text(close, "Label", {0, 0}, {72, 72}, "X", 34, kBackdrop, true);
    panel._close = &close.AddComponent<Button>();

    panel._card->onClick.Add(&panel, [&panel] {
        if (panel.onClicked) panel.onClicked();
    });
    panel._close->onClick.Add(&panel, [&panel] {
        // Taken out first because Dismiss empties onClosed; the local one can still be called
        // afterwards.
        auto closed = std::move(panel.onClosed);
        panel.Dismiss();
        if (closed) closed();
    });
    panel.CoverView();
    root.SetActive(true);
    return panel;
}

std::string AdvertisementPanel::CountdownText(double remaining) {
    if (remaining <= 0) return "Reward earned";
    // Rounded up, so 4.2 shows 5. The small subtraction keeps a rounding error such as 5.0000001
    // from showing 6.
    return "Reward in " + std::to_string(static_cast<long long>(std::ceil(remaining - 1e-6))) +
           " s";
}

void AdvertisementPanel::Dismiss() {
    onFinished = nullptr;
    onClicked = nullptr;
    onClosed = nullptr;
    onGone = nullptr;
    gameObject().Destroy();
}

void AdvertisementPanel::Update() {
    if (_finished) return;
    // Real seconds: a paused game does not hold the video.
    _remaining -= Time().UnscaledDeltaTime();
    // The same tolerance as in CountdownText: what is left below it would be shown as "0 s".
    if (_remaining <= 1e-6) _remaining = 0;
    _countdown->SetText(CountdownText(_remaining));
    if (_remaining > 0) return;
    _finished = true;
    // Called through a copy, since the callback may call Dismiss, which empties onFinished while
    // it runs. _finished is already set, so it cannot fire again.
    if (auto finished = onFinished) finished();
}

void AdvertisementPanel::LateUpdate() {
    CoverView();
}

void AdvertisementPanel::OnDestroy() {
    if (auto gone = std::move(onGone)) gone();
}

void AdvertisementPanel::CoverView() {
    Transform& t = transform();
    // Without a camera the panel keeps its last size and place, at first the default view.
    if (const Camera* camera = DrawingCamera(engine())) {
        t.size = camera->viewSize;
        t.SetPosition(camera->transform().Position());
    }
}

}  // namespace platform
