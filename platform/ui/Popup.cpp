/*
 * Shows and hides a panel by tweening its opacity group and scale, keeping the object active while
 * a fade runs. The shown flag changes at once, ahead of the animation.
 */
#include "platform/ui/Popup.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TransformTweens.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {

Popup* Popup::Find(Engine& engine, std::string_view name) {
    for (Popup* p : engine.FindObjectsOfType<Popup>(true)) {
        if (p->PopupName() == name) return p;
    }
    return nullptr;
}

void Popup::Show() {
    _shown = true;
    SceneObject& object = gameObject();
    object.SetActive(true);
    auto* group = object.GetComponent<OpacityGroup>();
    if (!group) group = &object.AddComponent<OpacityGroup>();
    // A fade-out still running would pull alpha down against the new fade.
    Tweens().Kill(group);
    group->alpha = 0;
    group->interactable = true;
    Tweens().ToFloat(
        group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1,
        transitionSeconds);
    transform().localScale = {0.85f, 0.85f};
    ScaleTo(Tweens(), transform(), {1, 1}, transitionSeconds)->SetEase(Ease::OutBack);
}

void Popup::Hide() {
    _shown = false;
    SceneObject& object = gameObject();
    auto* group = object.GetComponent<OpacityGroup>();
    // With no group, or out of view, there is nothing to fade.
    if (!group || !object.ActiveInHierarchy()) {
        object.SetActive(false);
        return;
    }
    Tweens().Kill(group);
    // Taps are refused from the start of the fade, not its end.
    group->interactable = false;
    Tweens()
        .ToFloat(
            group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
            0, transitionSeconds)
        ->OnComplete([this] {
            // Show may have been called during the fade.
            if (!_shown) gameObject().SetActive(false);
        });
}

}  // namespace platform
