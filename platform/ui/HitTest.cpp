#include "platform/ui/HitTest.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"

namespace platform {
namespace {

// Walks in drawing order and keeps the last target hit; a blocking panel hit later covers
// anything found before it.
void Walk(const SceneObject& object, Vec2 world, UiHit& hit) {
    if (!object.ActiveSelf()) return;
    if (auto* group = object.GetComponent<OpacityGroup>(); group && group->enabled()) {
        if (!group->blocksRaycasts || !group->interactable || group->alpha <= 0) return;
    }
    const bool inside = Contains(object, world);
    auto* list = object.GetComponent<RecyclingListView>();
    if (list && list->enabled()) {
        if (!inside) return;  // its rows are cut off at its edge, for the hand as for the eye
        hit = UiHit{nullptr, nullptr, list};
    }
    if (inside) {
        if (auto* button = object.GetComponent<Button>(); button && button->CanClick()) {
            hit.button = button;
            hit.input = nullptr;
        } else if (auto* input = object.GetComponent<TextInput>(); input && input->CanFocus()) {
            hit.button = nullptr;
            hit.input = input;
        } else if (auto* group = object.GetComponent<OpacityGroup>();
                   group && group->blocksRaycasts) {
            hit = UiHit{};  // a panel in front of what was hit before
        }
    }
    for (const auto& child : object.Children())
        Walk(*child, world, hit);
}

}  // namespace

bool Contains(const SceneObject& object, Vec2 world) {
    const Transform& t = object.transform();
    if (t.size.x <= 0 || t.size.y <= 0) return false;
    const Vec2 local = t.WorldToLocal(world);
    return std::fabs(local.x) <= t.size.x / 2 && std::fabs(local.y) <= t.size.y / 2;
}

UiHit HitTestUi(Engine& engine, Vec2 world) {
    UiHit hit;
    // Scenes in the order they are drawn (as the renderer orders them), so a scene drawn on top
    // takes the touch, whichever was loaded first.
    auto scenes = engine.Scenes();
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const Scene* a, const Scene* b) { return a->drawOrder < b->drawOrder; });
    for (Scene* scene : scenes)
        Walk(scene->Root(), world, hit);
    return hit;
}

Button* HitTest(Engine& engine, Vec2 world) {
    return HitTestUi(engine, world).button;
}

}  // namespace platform
