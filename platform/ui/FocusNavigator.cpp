/*
 * Gathers what the keyboard focus may land on and picks the next one by geometry. Targets takes
 * the buttons and text inputs the engine finds, filters them through Tappable, copies their boxes
 * out and arranges the targets by the indices ReadingOrder returns. Reachable runs the same
 * Tappable test on a single element. Step and Nearest see no scene: they take a count or boxes and
 * return an index into the caller's own list, or -1 for no result. Nothing is kept between calls,
 * so an index holds only for the list it was computed from.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/TextInput.h"

namespace platform {
namespace {

// Closer than this along the way counts as level with the focus, not past it.
constexpr float kPast = 0.5f;

// The absolute scale keeps a mirrored object's size positive: width 100 at scale -2 gives 200,
// where a negative size would be refused by Tappable.
FocusBox BoxOf(const SceneObject& object) {
    const Transform& t = object.transform();
    const Vec2 scale = t.LossyScale();
    return {t.Position(), {t.size.x * std::fabs(scale.x), t.size.y * std::fabs(scale.y)}};
}

}  // namespace

std::optional<FocusBox> FocusNavigator::View(const Engine& engine) {
    const Camera* camera = nullptr;
    for (const Camera* c : engine.FindObjectsOfType<Camera>()) {
        // With equal depths the camera found later wins, because of the >=.
        if (!camera || c->depth >= camera->depth) camera = c;
    }
    if (!camera) return std::nullopt;
    return FocusBox{camera->transform().Position(), camera->viewSize};
}

namespace {

bool Inside(const FocusBox& view, Vec2 point) {
    return std::fabs(point.x - view.centre.x) <= view.size.x / 2 &&
           std::fabs(point.y - view.centre.y) <= view.size.y / 2;
}

// The checks past being alive: the element takes taps and a tap at its centre lands on it.
bool Tappable(Engine& engine, const std::optional<FocusBox>& view, const Button* button,
              const TextInput* input, FocusBox& box) {
    // Callers pass one of button and input and leave the other null; the cast gives both arms a
    // common type.
    const Component* element = button ? static_cast<const Component*>(button) : input;
    if (button && !button->CanClick()) return false;
    if (input && !input->CanFocus()) return false;
    box = BoxOf(element->gameObject());
    if (box.size.x <= 0 || box.size.y <= 0) return false;
    if (!view || !Inside(*view, box.centre)) return false;
    // The hit test comes last, so elements already refused are not hit-tested. Another element on
    // top at the centre gives a different pointer and the comparison fails.
    const UiHit hit = HitTestUi(engine, box.centre);
    return button ? hit.button == button : hit.input == input;
}

}  // namespace

std::vector<FocusTarget> FocusNavigator::Targets(Engine& engine) {
    const std::optional<FocusBox> view = FocusNavigator::View(engine);
    std::vector<FocusTarget> found;
    FocusBox box;
    // Buttons are gathered before inputs and the sorts in ReadingOrder are stable, so of two
    // identical boxes the button comes first.
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (Tappable(engine, view, button, nullptr, box)) found.push_back({button, box});
    }
    for (TextInput* input : engine.FindObjectsOfType<TextInput>()) {
        if (Tappable(engine, view, nullptr, input, box)) found.push_back({input, box});
    }
    std::vector<FocusBox> boxes;
    boxes.reserve(found.size());
    for (const FocusTarget& t : found)
        boxes.push_back(t.box);
    std::vector<FocusTarget> ordered;
    ordered.reserve(found.size());
    for (int i : ReadingOrder(boxes))
        ordered.push_back(found[static_cast<size_t>(i)]);
    return ordered;
}

bool FocusNavigator::Reachable(Engine& engine, const Component* element, FocusBox& box) {
    if (!element) return false;
    // Found among the live components before it is touched: it may have gone with its screen.
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (button == element) return Tappable(engine, View(engine), button, nullptr, box);
    }
    for (TextInput* input : engine.FindObjectsOfType<TextInput>()) {
        if (input == element) return Tappable(engine, View(engine), nullptr, input, box);
    }
    return false;
}

std::vector<int> FocusNavigator::ReadingOrder(const std::vector<FocusBox>& boxes) {
    std::vector<int> byTop(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        byTop[i] = static_cast<int>(i);
    auto at = [&boxes](int i) -> const FocusBox& { return boxes[static_cast<size_t>(i)]; };
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
        return std::make_tuple(-at(a).Top(), at(a).Left()) <
               std::make_tuple(-at(b).Top(), at(b).Left());
    });
    std::vector<int> order;
    order.reserve(boxes.size());
    size_t lineStart = 0;
    // The extra pass at i == size closes the last line. Boxes 40 high centred at y 100, 90 and 70
    // give two lines: the first box spans 80 to 120 and takes in 90, while 70 starts the next.
    for (size_t i = 0; i <= byTop.size(); ++i) {
        const bool sameLine = i < byTop.size() && i > lineStart &&
                              at(byTop[i]).centre.y <= at(byTop[lineStart]).Top() &&
                              at(byTop[i]).centre.y >= at(byTop[lineStart]).Bottom();
        if (i > lineStart && !sameLine) {
            std::vector<int> line(byTop.begin() + static_cast<long>(lineStart),
                                  byTop.begin() + static_cast<long>(i));
            std::stable_sort(line.begin(), line.end(),
                             [&](int a, int b) { return at(a).centre.x < at(b).centre.x; });
            order.insert(order.end(), line.begin(), line.end());
            lineStart = i;
        }
    }
    return order;
}

int FocusNavigator::Step(int count, int current, bool backwards) {
    if (count <= 0) return -1;
    if (current < 0 || current >= count) return backwards ? count - 1 : 0;
    // Adding count - 1 rather than subtracting 1 keeps the remainder from going negative:
    // backwards from 0 of 5 gives 4 % 5 = 4.
    return backwards ? (current + count - 1) % count : (current + 1) % count;
}

int FocusNavigator::Nearest(const std::vector<FocusBox>& boxes, const FocusBox& from,
                            FocusDirection direction) {
    const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
    // World y grows upwards, so Right and Up are the positive ways, and the sign makes along
    // positive for boxes ahead in each direction.
    const float sign =
        direction == FocusDirection::Right || direction == FocusDirection::Up ? 1.0f : -1.0f;
    int best = -1;
    // The leading 2 loses to every real score, which starts with 0 or 1.
    auto bestScore = std::make_tuple(2, std::numeric_limits<float>::max(), 0.0f);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const FocusBox& b = boxes[i];
        const float along =
            sign * (horizontal ? b.centre.x - from.centre.x : b.centre.y - from.centre.y);
        if (along <= kPast) continue;
        // How far apart the two are across the way: zero while they overlap.
        const float gap = horizontal
                              ? std::max({0.0f, b.Bottom() - from.Top(), from.Bottom() - b.Top()})
                              : std::max({0.0f, b.Left() - from.Right(), from.Left() - b.Right()});
        // Off to the side by more than it is ahead: not that way at all.
        if (gap > along) continue;
        const float offCentre =
            std::fabs(horizontal ? b.centre.y - from.centre.y : b.centre.x - from.centre.x);
        const auto score = std::make_tuple(gap > 0 ? 1 : 0, along + 2 * gap, offCentre);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace platform
