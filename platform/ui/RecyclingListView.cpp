/*
 * Keeps a scroll offset and a pool of row objects in step. Wheel, drag, keys and coasting change
 * the offset through SetScrollOffset, which clamps it and runs Layout; Layout frees the rows that
 * left the view, hands them to the indices coming in and places the scroll bar. The row count is
 * cached, so Refresh must be called after the data changes. During a content drag Update measures
 * the speed, and after EndDrag it coasts on with it.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

// Coasting stops below this speed (world units a second).
constexpr double kRestSpeed = 10;
// A thumb shorter than this would be hard to grab.
constexpr float kMinThumb = 40;

}  // namespace

RecyclingListView::~RecyclingListView() {
    UiFocus::Release(this);
}

RecyclingListView* RecyclingListView::Focused(const Engine& engine) {
    // The focus may be held by another kind of element, and the cast then gives nullptr.
    return dynamic_cast<RecyclingListView*>(UiFocus::Current(engine));
}

void RecyclingListView::Awake() {
    Refresh();
}

void RecyclingListView::OnDisable() {
    // Neither a drag nor coasting may resume when the list is enabled again.
    _drag = Drag::None;
    _velocity = 0;
    if (IsFocused()) UiFocus::Set(engine(), nullptr);
}

void RecyclingListView::OnDestroy() {
    UiFocus::Release(this);
}

float RecyclingListView::ViewHeight() const {
    return std::max(0.0f, transform().size.y);
}

double RecyclingListView::MaxScroll() const {
    // Fifty rows of 100 in a view 600 high give 5000 - 600 = 4400; rows that all fit give 0.
    return std::max(0.0, static_cast<double>(_count) * rowHeight - ViewHeight());
}

double RecyclingListView::Clamp(double offset) const {
    // A NaN would pass through std::clamp unchanged and spoil every later position.
    if (!std::isfinite(offset)) return 0;
    return std::clamp(offset, 0.0, MaxScroll());
}

void RecyclingListView::Refresh() {
    const int count = rowCount ? rowCount() : 0;
    _count = std::max(0, count);
    Layout(true);
}

void RecyclingListView::ScrollTo(int index) {
    _velocity = 0;
    SetScrollOffset(static_cast<double>(std::max(0, index)) * rowHeight);
}

void RecyclingListView::SetScrollOffset(double offset) {
    _offset = Clamp(offset);
    Layout(false);
}

int RecyclingListView::FirstVisibleIndex() const {
    if (_count == 0 || rowHeight <= 0) return -1;
    return std::clamp(static_cast<int>(std::floor(_offset / rowHeight)), 0, _count - 1);
}

SceneObject* RecyclingListView::RowFor(int index) const {
    // The check for index >= 0 keeps a request for -1 from matching a spare row.
    for (const Row& row : _rows)
        if (row.index == index && index >= 0) return row.object;
    return nullptr;
}

void RecyclingListView::EnsureObjects() {
    // Built once, at the first layout; the pointers are reused from then on.
    if (_content) return;
    SceneObject& self = gameObject();
    _content = &self.CreateChild("Rows");
    // The bar comes after the rows, so it draws over them.
    _track = &self.CreateChild("ScrollBar");
    _track->AddComponent<Image>(scrollTrackColor, ImageShape::RoundedRect);
    _thumb = &_track->CreateChild("Thumb");
    _thumb->AddComponent<Image>(scrollBarColor, ImageShape::RoundedRect);
}

void RecyclingListView::Layout(bool refill) {
    EnsureObjects();
    _offset = Clamp(_offset);
    const float width = transform().size.x;
    const float height = ViewHeight();
    int first = 0, end = 0;  // the rows in view: [first, end)
    if (_count > 0 && rowHeight > 0) {
        first = FirstVisibleIndex();
        // With rows of 100, a view of 300 and an offset of 250, first is 2 and end is ceil(5.5) =
        // 6, so rows 2 to 5 are laid out.
        end = std::min(_count, static_cast<int>(std::ceil((_offset + height) / rowHeight)));
        // Even a view without height keeps one row.
        end = std::max(end, first + 1);
    }
    // Rows out of view become spares before any index is placed, so the loop below can reuse them
    // instead of making new objects.
    for (Row& row : _rows)
        if (row.index >= 0 && (row.index < first || row.index >= end)) row.index = -1;
    for (int index = first; index < end; ++index) {
        Row* row = nullptr;
        bool fresh = false;
        for (Row& r : _rows)
            if (r.index == index) row = &r;
        if (!row) {
            for (Row& r : _rows)
                if (r.index < 0 && !row) row = &r;
            if (!row) {
                SceneObject& made = rowPrefab ? _content->Instantiate(rowPrefab, "Row")
                                              : _content->CreateChild("Row");
                _rows.push_back({&made, -1});
                row = &_rows.back();
            }
            row->index = index;
            fresh = true;
        }
        Transform& t = row->object->transform();
        t.size = {width, rowHeight};
        // Subtracted in double and narrowed only afterwards, so rows far down a long list keep
        // exact places. The view's centre is y = 0: in the example above row 2 has top -50 and its
        // centre at 150, the view's upper edge, so half of it shows.
        const double top = static_cast<double>(index) * rowHeight - _offset;
        t.localPosition = {0, static_cast<float>(height / 2 - top - rowHeight / 2)};
        if (!row->object->ActiveSelf()) row->object->SetActive(true);
        // A plain scroll fills only the rows that changed index; Refresh fills them all.
        if ((fresh || refill) && fillRow) fillRow(*row->object, index);
    }
    // Left until last, so a row reused in this pass is not switched off and on again.
    for (Row& row : _rows)
        if (row.index < 0 && row.object->ActiveSelf()) row.object->SetActive(false);
    LayoutScrollBar();
}

bool RecyclingListView::ThumbRect(Vec2& centre, Vec2& size) const {
    const float height = ViewHeight();
    const double content = static_cast<double>(_count) * rowHeight;
    if (content <= height || height <= 0) return false;
    // The thumb's share of the view is the view's share of the content: 600 * 600 / 5000 = 72.
    // Content of 60000 would give 6, which is raised to kMinThumb.
    const float thumb =
        std::min(height, std::max(kMinThumb, static_cast<float>(height * height / content)));
    // An offset of 2200 out of 4400 is a share of 0.5, so top is 0.5 * (600 - 72) = 264 and the
    // thumb's centre lies at 300 - 264 - 36 = 0.
    const double share = MaxScroll() > 0 ? _offset / MaxScroll() : 0;
    const float top = static_cast<float>(share * (height - thumb));
    size = {scrollBarWidth, thumb};
    centre = {transform().size.x / 2 - scrollBarWidth / 2, height / 2 - top - thumb / 2};
    return true;
}

void RecyclingListView::LayoutScrollBar() {
    Vec2 centre, size;
    const bool shown = ThumbRect(centre, size);
    if (_track->ActiveSelf() != shown) _track->SetActive(shown);
    if (!shown) return;
    const float height = ViewHeight();
    Transform& track = _track->transform();
    track.localPosition = {centre.x, 0};
    track.size = {scrollBarWidth, height};
    _track->GetComponent<Image>()->cornerRadius = scrollBarWidth / 2;
    Transform& thumb = _thumb->transform();
    // The thumb is a child of the track, which already stands at the bar's x and at y = 0.
    thumb.localPosition = {0, centre.y};
    thumb.size = size;
    Image* image = _thumb->GetComponent<Image>();
    image->color = scrollBarColor;
    image->cornerRadius = scrollBarWidth / 2;
}

float RecyclingListView::LocalY(Vec2 world) const {
    return transform().WorldToLocal(world).y;
}

void RecyclingListView::Wheel(float notches) {
    _velocity = 0;
    SetScrollOffset(_offset - static_cast<double>(notches) * wheelStep);
}

void RecyclingListView::BeginDrag(Vec2 world) {
    const Vec2 local = transform().WorldToLocal(world);
    Vec2 centre, size;
    // The bar is a little wider to the hand than to the eye.
    const bool onBar = ThumbRect(centre, size) && local.x >= centre.x - scrollBarWidth;
    _drag = onBar ? Drag::Thumb : Drag::Content;
    _velocity = 0;
    // DragTo measures from this point and offset, not from the last move, so rounding does not add
    // up.
    _dragStartY = local.y;
    _dragStartOffset = _offset;
    _previousOffset = _offset;
    if (onBar && !(std::fabs(local.y - centre.y) <= size.y / 2)) {
        // A press on the track beside the thumb brings the thumb there.
        const float height = ViewHeight();
        // Puts the thumb's centre under the press: at y = 0 in the same example, (300 - 0 - 36) /
        // 528 = 0.5. Near the track's ends the share leaves 0..1, hence the clamp below.
        const double share = (height / 2 - local.y - size.y / 2) / (height - size.y);
        _dragStartOffset = Clamp(share * MaxScroll());
        SetScrollOffset(_dragStartOffset);
    }
}

void RecyclingListView::DragTo(Vec2 world) {
    if (_drag == Drag::None) return;
    const float y = LocalY(world);
    if (_drag == Drag::Content) {
        // The rows follow the finger: moving it up brings later rows in.
        SetScrollOffset(_dragStartOffset + (y - _dragStartY));
        return;
    }
    Vec2 centre, size;
    if (!ThumbRect(centre, size)) return;
    const double travel = ViewHeight() - size.y;
    // A thumb as long as its track cannot move, and dividing by its travel would fail.
    if (travel <= 0) return;
    // Moving the thumb down 12 of its 528 units of travel scrolls 12 / 528 * 4400 = 100.
    SetScrollOffset(_dragStartOffset + (_dragStartY - y) / travel * MaxScroll());
}

void RecyclingListView::EndDrag() {
    // A drag of the content lets the list coast on at the speed it had; the thumb stops.
    if (_drag != Drag::Content) _velocity = 0;
    _drag = Drag::None;
}

void RecyclingListView::Update() {
    const double dt = Time().UnscaledDeltaTime();
    if (dt <= 0) return;
    if (_drag == Drag::Content) {
        const double speed = (_offset - _previousOffset) / dt;
        // Takes only part of the difference, a fifth at a dt of 0.02, so one uneven frame does not
        // set the coasting speed; the cap at 1 keeps a long frame from overshooting.
        _velocity += (speed - _velocity) * std::min(1.0, dt * 10);
    } else if (_drag == Drag::None && _velocity != 0) {
        const double next = _offset + _velocity * dt;
        // The power makes the slowing independent of the frame rate: at 0.135 a second, half a
        // second leaves about 0.37 of the speed.
        _velocity *= std::pow(static_cast<double>(decelerationRate), dt);
        // Running into either end stops the coasting too.
        if (Clamp(next) != next || std::fabs(_velocity) < kRestSpeed) _velocity = 0;
        SetScrollOffset(next);
    }
    _previousOffset = _offset;
}

bool RecyclingListView::KeyPress(Key key, unsigned modifiers) {
    (void)modifiers;
    // Comes before the row height check, so Enter works in a list that has no rows to scroll.
    if (key == Key::Enter) {
        if (!onSubmit) return false;
        onSubmit();
        return true;
    }
    if (rowHeight <= 0) return false;
    const double row = rowHeight;
    // A page is the whole rows that fit, and at least one: a view of 350 with rows of 100 moves by
    // 300.
    const double page = std::max(1.0, std::floor(ViewHeight() / row)) * row;
    // Up and down step to the next row edge, so the list comes to rest on whole rows.
    const double at = _offset / row;
    double target = _offset;
    switch (key) {
        case Key::Up:
            // From 250 with rows of 100 this goes to 200, and Down goes to 300. The 1e-6 absorbs
            // rounding: at 2.0000000001 a bare ceil would give 3, and Up would stay on row 2.
            target = (std::ceil(at - 1e-6) - 1) * row;
            break;
        case Key::Down:
            target = (std::floor(at + 1e-6) + 1) * row;
            break;
        case Key::PageUp:
            target = _offset - page;
            break;
        case Key::PageDown:
            target = _offset + page;
            break;
        case Key::Home:
            target = 0;
            break;
        case Key::End:
            target = MaxScroll();
            break;
        default:
            return false;
    }
    _velocity = 0;
    // The clamp handles targets past the ends; the key still counts as taken there.
    SetScrollOffset(target);
    return true;
}

void RecyclingListView::Focus() {
    if (isActiveAndEnabled()) UiFocus::Set(engine(), this);
}

bool RecyclingListView::IsFocused() const {
    return UiFocus::Current(engine()) == this;
}

}  // namespace platform
