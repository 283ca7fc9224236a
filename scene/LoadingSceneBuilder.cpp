/*
 * Lays out the start-up page and hands its changing parts to the loader. Everything visible hangs
 * under one canvas, whose opacity group covers the whole page. The loader gets that group, the
 * progress bar and a page-wide button, so it is added after the group and bar exist.
 */
#include "scene/LoadingSceneBuilder.h"

#include "framework/screens/LoadingScene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/StickFigure.h"

namespace scene {

void BuildLoadingScene(platform::Scene& scene, bool skipHold) {
    // Main is loaded while this page is still up, so the page needs a draw order that keeps it in
    // front.
    scene.drawOrder = 10;
    platform::SceneObject& root = scene.Root();
    // Its own camera shows the screen until the main scene brings a camera of higher depth.
    root.CreateChild("Camera").AddComponent<platform::Camera>().clearColor = Palette::Paper;

    auto& canvas = root.CreateChild("LoadingCanvas");
    canvas.transform().size = {540, 960};
    auto& group = canvas.AddComponent<platform::OpacityGroup>(1.0f);
    canvas.AddComponent<platform::Image>(Palette::Paper, platform::ImageShape::Rect);

    auto& title = canvas.CreateChild("Title");
    // Title and emblem use the same offsets, sizes and scale as in the main view's LayoutA; change
    // both places together or the two pages no longer match.
    title.transform().localPosition = {0, 250};
    title.transform().size = {500, 120};
    Localize(title.AddComponent<platform::Label>("HANGMAN", 72, Palette::Ink), "Main.Title").bold =
        true;

    auto& emblem = canvas.CreateChild("Emblem");
    emblem.transform().localPosition = {-20, 30};
    emblem.transform().localScale = {0.8f, 0.8f};
    BuildStickFigurePicture(emblem);

    auto& track = canvas.CreateChild("Track");
    track.transform().localPosition = {0, -200};
    track.transform().size = {320, 22};
    auto& trackImage = track.AddComponent<platform::Image>(platform::Color::Hex(0xe4ddd0));
    // Half the height of 22, which rounds the ends fully.
    trackImage.cornerRadius = 11;
    auto& bar = canvas.CreateChild("Bar");
    // Same place and size as the track and created after it, so the bar covers it as it fills: at
    // a fillAmount of 0.25, 80 of the 320 units are coloured.
    bar.transform().localPosition = {0, -200};
    bar.transform().size = {320, 22};
    auto& barImage = bar.AddComponent<platform::Image>(Palette::Accent);
    barImage.cornerRadius = 11;
    barImage.fillAmount = 0;
    barImage.fillMethod = platform::FillMethod::Horizontal;

    auto& caption = canvas.CreateChild("Caption");
    caption.transform().localPosition = {0, -250};
    caption.transform().size = {400, 40};
    Localize(
        caption.AddComponent<platform::Label>("Sharpening the pencils...", 22, Palette::SoftInk),
        "Loading.Caption");

    auto& loader = canvas.AddComponent<ZYR::LoadingScene>();
    loader.scenename = "Main";
    loader.canvas = &group;
    loader.image = &barImage;
    loader.bSkipHold = skipHold;
    // The whole screen takes taps while it shows: one skips the wait, and none reaches the main
    // view behind it.
    loader.skipButton = &canvas.AddComponent<platform::Button>();
}

}  // namespace scene
