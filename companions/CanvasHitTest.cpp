/*
 * Tells whether a screen pixel falls on something the canvas shows. The pixel is turned into world
 * coordinates with the projection of that moment, then the UI hit test looks for a button, input
 * or list there. Failing that, the trees of the extra objects given at construction are searched
 * for a drawn image or label.
 */
#include "companions/CanvasHitTest.h"

#include "platform/scene/Engine.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

namespace companions {
namespace {

// Drawn (an image or a text, not faded out) and under the point, or a child that is.
bool ShownAt(const platform::SceneObject& object, platform::Vec2 world) {
    if (!object.ActiveSelf()) return false;
    // An enabled group at alpha 0 hides its whole subtree, so the children are not searched.
    if (auto* group = object.GetComponent<platform::OpacityGroup>();
        group && group->enabled() && group->alpha <= 0)
        return false;
    const bool drawn =
        object.GetComponent<platform::Image>() || object.GetComponent<platform::Label>();
    if (drawn && platform::Contains(object, world)) return true;
    // Children are tried even when the point misses the parent, as they may reach outside it.
    for (const auto& child : object.Children()) {
        if (ShownAt(*child, world)) return true;
    }
    return false;
}

}  // namespace

CanvasHitTest::CanvasHitTest(platform::Engine& engine, std::function<ScreenProjection()> projection,
                             std::vector<const platform::SceneObject*> shown)
    : _engine(engine), _projection(std::move(projection)), _shown(std::move(shown)) {}

bool CanvasHitTest::Lists(platform::Vec2 pixel) const {
    const platform::Vec2 world = _projection().ToWorld(pixel);
    const platform::UiHit hit = platform::HitTestUi(_engine, world);
    if (hit.button || hit.input || hit.list) return true;
    for (const platform::SceneObject* object : _shown) {
        // ShownAt checks active flags only from the object downwards, so its ancestors are checked
        // here.
        if (object && object->ActiveInHierarchy() && ShownAt(*object, world)) return true;
    }
    return false;
}

}  // namespace companions
