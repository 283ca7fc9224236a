#include "platform/ui/TapRouter.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiFocus.h"

namespace platform {

void TapRouter::PointerDown(Vec2 world) {
    const UiHit hit = HitTestUi(_engine, world);
    _pressed = hit.button;
    _list = hit.list;
    _downAt = world;
    _down = true;
    _dragging = false;
    if (hit.input) {
        hit.input->Focus();
    } else if (hit.list) {
        hit.list->Focus();
    } else {
        UiFocus::Set(_engine, nullptr);
    }
    if (_list) _list->BeginDrag(world);
}

void TapRouter::PointerMove(Vec2 world) {
    if (!_down || !_list) return;
    // The list may have been hidden or destroyed under the finger: ask again before touching it.
    if (HitTestUi(_engine, _downAt).list != _list) {
        _list = nullptr;
        return;
    }
    const Vec2 d = world - _downAt;
    if (!_dragging && std::hypot(d.x, d.y) > RecyclingListView::kDragSlop) {
        _dragging = true;
        _pressed = nullptr;  // a drag is not a tap
    }
    if (_dragging) _list->DragTo(world);
}

Button* TapRouter::PointerUp(Vec2 world) {
    Button* pressed = _pressed;
    RecyclingListView* list = _list;
    const bool dragging = _dragging;
    _pressed = nullptr;
    _list = nullptr;
    _down = false;
    _dragging = false;
    if (list) {
        // Only a list still there is told; one that went away with its screen is left alone.
        for (RecyclingListView* live : _engine.FindObjectsOfType<RecyclingListView>())
            if (live == list) list->EndDrag();
    }
    if (dragging) return nullptr;
    // The press may have been on a button that is gone or hidden by now: ask again.
    if (!pressed || HitTest(_engine, world) != pressed) return nullptr;
    return pressed->Click() ? pressed : nullptr;
}

void TapRouter::Wheel(Vec2 world, float notches) {
    if (RecyclingListView* list = HitTestUi(_engine, world).list) list->Wheel(notches);
}

}  // namespace platform
