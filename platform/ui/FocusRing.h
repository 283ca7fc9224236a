#pragma once
// The keyboard's focus and the ring that shows it. Tab, Shift+Tab and the arrows move the focus
// over whatever a tap could reach (see FocusNavigator); Enter and Space press the focused
// element. The ring comes up with the first of those keys and goes away on a tap of the mouse or
// a finger, as players expect.
//
// The ring is ordinary scene content: two rounded outlines around the focused element, a dark
// one with a light line inside it, so that it reads on light and dark pages alike. Its object
// keeps itself the last child of its parent, so it is drawn over the screens and popups; it has
// no tap target of its own, so it never takes a touch.
//
// The focused element can go away under the ring (its screen closed, a popup came over it, a
// pressed key turned itself off, the camera went to another view): while the ring is up it then
// moves to the element nearest the place on the screen where it was, as soon as there is one.
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/FocusNavigator.h"

namespace platform {

class RecyclingListView;
class SceneObject;

class FocusRing : public Component {
public:
    // Outside the element's box: the dark line, then the light line inside it.
    static constexpr float kPadding = 7;
    static constexpr float kDarkWidth = 4;
    static constexpr float kLightWidth = 2;
    // Frames between two searches for an element while none can take the focus.
    static constexpr int kSearchWait = 5;
    static constexpr size_t kLeftKept = 8;  // places to go back to, the oldest forgotten first

    // The engine's ring, or nullptr when its scene has none.
    static FocusRing* Of(const Engine& engine);

    // Tab (forwards) or Shift+Tab; wraps around. Shows the ring: at first after the text input
    // the player clicked into, or on the first row of a list the player was scrolling. False when
    // nothing can take the focus.
    bool Step(bool backwards);
    // An arrow: the nearest element that way (a list scrolls a row first when its rows go on
    // past its edge). Shows the ring on the first element when nothing had the focus. False when
    // nothing can take the focus.
    bool Move(FocusDirection direction);
    // Enter or Space: clicks the focused button, or gives the focused text input the keyboard.
    // False when the ring is not up on an element, or is on the text input being edited (the key
    // is then someone else's).
    bool Press();
    // A tap: the ring goes away and forgets its element.
    void Hide();

    bool Shown() const { return _shown; }
    // The element under the ring (a Button or a TextInput), or nullptr.
    Component* Focused() const { return _shown ? _element : nullptr; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // `takeKeyboard`: the player moved it (a text input then takes the typing).
    void FocusOn(const FocusTarget& target, bool takeKeyboard);
    void Place(bool visible);
    bool ScrollListOn(RecyclingListView& list, FocusDirection direction);
    int IndexOf(const std::vector<FocusTarget>& targets) const;
    // The first row in view of the list that has the keyboard (a touch gave it), or -1.
    int FirstInTouchedList(const std::vector<FocusTarget>& targets) const;

    bool _shown = false;
    Component* _element = nullptr;  // compared only until found alive (see Reachable)
    FocusBox _box;                  // where the element was last seen
    Vec2 _onView;                   // ... and where that was in the camera's view
    bool _placed = false;           // whether _box holds a place yet
    std::optional<Vec2> _lastView;  // the camera's centre at the last frame
    int _searchWait = 0;            // frames until the next search for an element
    // Elements the ring was on when they went away (covered by a popup, left behind by a screen),
    // the latest last: when one can be reached again the ring goes back to it, so closing a
    // popup returns the ring to the button that opened it. Only compared, never used until found
    // among the reachable elements again.
    std::vector<const Component*> _left;
    SceneObject* _dark = nullptr;
    SceneObject* _light = nullptr;
};

}  // namespace platform
