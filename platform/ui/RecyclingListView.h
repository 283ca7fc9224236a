#pragma once
// A scrolling list of any number of equal rows that makes only the rows in view (plus one) and
// reuses them as it scrolls: a row leaving the view is filled again for the index coming in. It
// is fed with a row count, a row height, a prefab that builds an empty row and a function that
// fills a row for an index. It scrolls by wheel, by drag with inertia, by keys while focused, and
// by its scroll bar; what it shows is clipped to its own rectangle (the object's size).
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Key.h"
#include "platform/ui/UiFocus.h"

namespace platform {

class RecyclingListView : public Component, public Focusable {
public:
    using FillRow = std::function<void(SceneObject& row, int index)>;

    RecyclingListView() = default;
    ~RecyclingListView() override;

    // The data: asked again by Refresh.
    std::function<int()> rowCount;
    float rowHeight = 100;
    Prefab rowPrefab;  // builds a fresh row's objects once; the row is sized (width x rowHeight)
    FillRow fillRow;   // shows index `index` in `row`
    // Enter while focused: the owner takes what the list shows as chosen. Without it the list
    // leaves Enter to others.
    std::function<void()> onSubmit;

    float wheelStep = 120;            // world units per wheel notch
    float decelerationRate = 0.135f;  // share of the speed left after a second of coasting
    float scrollBarWidth = 14;
    Color scrollBarColor = Color::Hex(0x2b2b2b, 0.45f);
    Color scrollTrackColor = Color::Hex(0x2b2b2b, 0.08f);

    // Drags shorter than this (world units) are taps, longer ones scroll.
    static constexpr float kDragSlop = 12;

    static RecyclingListView* Focused(const Engine& engine);

    // Asks the row count again and fills every row in view again (the data changed).
    void Refresh();
    // Puts row `index` at the top (as near as the list's end allows), at once.
    void ScrollTo(int index);
    // How far the list is scrolled, in world units from the top (double: a list of 100,000 rows is
    // longer than a float keeps to the unit).
    double ScrollOffset() const { return _offset; }
    void SetScrollOffset(double offset);
    double MaxScroll() const;
    int RowCount() const { return _count; }
    // The first row at least partly in view; -1 for an empty list.
    int FirstVisibleIndex() const;
    // The row object showing `index`, or nullptr when that row is not in view.
    SceneObject* RowFor(int index) const;
    // Row objects made so far (shown or spare).
    size_t RowObjectCount() const { return _rows.size(); }
    double Velocity() const { return _velocity; }
    bool IsDragging() const { return _drag != Drag::None; }

    // Input, in world points.
    void Wheel(float notches);  // positive: towards the top, as a wheel turned away from you
    void BeginDrag(Vec2 world);
    void DragTo(Vec2 world);
    void EndDrag();
    bool KeyPress(Key key, unsigned modifiers);
    void Focus();
    bool IsFocused() const;
    void FocusLost() override {}

    // The scroll bar's thumb, in the view's local space (centre and size); none when it all fits.
    bool ThumbRect(Vec2& centre, Vec2& size) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Drag { None, Content, Thumb };
    struct Row {
        SceneObject* object;
        int index;  // -1: spare
    };

    void Layout(bool refill);
    void EnsureObjects();
    void LayoutScrollBar();
    double Clamp(double offset) const;
    float ViewHeight() const;
    float LocalY(Vec2 world) const;

    int _count = 0;
    double _offset = 0;
    double _velocity = 0;
    double _previousOffset = 0;
    Drag _drag = Drag::None;
    float _dragStartY = 0;
    double _dragStartOffset = 0;
    SceneObject* _content = nullptr;
    SceneObject* _track = nullptr;
    SceneObject* _thumb = nullptr;
    std::vector<Row> _rows;
};

}  // namespace platform
