#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiFocus.h"

namespace platform {
namespace {

// Near black and white: one of the two lines stands out from any page, theme or paper.
const Color kDark = Color::Hex(0x161616);
const Color kLight = Color::Hex(0xffffff);

SceneObject& Outline(SceneObject& parent, const char* name, Color color, float width) {
    auto& line = parent.CreateChild(name);
    auto& image = line.AddComponent<Image>(Color{0, 0, 0, 0}, ImageShape::RoundedRect);
    image.outline = color;
    image.outlineWidth = width;
    image.cornerRadius = 14;
    line.SetActive(false);
    return line;
}

// The list whose rows hold the element, if any (only for an element known to be alive).
RecyclingListView* ListAround(const Component& element) {
    for (const SceneObject* o = &element.gameObject(); o; o = o->Parent()) {
        if (auto* list = o->GetComponent<RecyclingListView>(); list && list->enabled()) return list;
    }
    return nullptr;
}

// Where a world point lies in the view the player looks at: the camera glides between the main
// view and the round, and the ring should keep its place on the screen, not in the world.
Vec2 OnView(const Engine& engine, Vec2 world) {
    const std::optional<FocusBox> view = FocusNavigator::View(engine);
    return view ? world - view->centre : world;
}

std::vector<FocusBox> BoxesOf(const std::vector<FocusTarget>& targets) {
    std::vector<FocusBox> boxes;
    boxes.reserve(targets.size());
    for (const FocusTarget& t : targets)
        boxes.push_back(t.box);
    return boxes;
}

}  // namespace

FocusRing* FocusRing::Of(const Engine& engine) {
    return engine.FindObjectOfType<FocusRing>();
}

void FocusRing::Awake() {
    _dark = &Outline(gameObject(), "Dark", kDark, kDarkWidth);
    _light = &Outline(gameObject(), "Light", kLight, kLightWidth);
}

int FocusRing::IndexOf(const std::vector<FocusTarget>& targets) const {
    // The ring's element; before the ring has one, the text input the player clicked into.
    const Component* at = _element ? _element : TextInput::Focused(engine());
    if (!at) return -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].element == at) return static_cast<int>(i);
    }
    return -1;
}

int FocusRing::FirstInTouchedList(const std::vector<FocusTarget>& targets) const {
    const RecyclingListView* list = RecyclingListView::Focused(engine());
    if (!list) return -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (ListAround(*targets[i].element) == list) return static_cast<int>(i);
    }
    return -1;
}

void FocusRing::FocusOn(const FocusTarget& target, bool takeKeyboard) {
    _element = target.element;
    _box = target.box;
    _onView = OnView(engine(), _box.centre);
    _placed = true;
    // A text input the player moves the ring to takes the typing, and a list the ring goes into
    // takes its paging keys; anything else takes the keyboard from the input or list that had it.
    if (takeKeyboard) {
        if (auto* input = dynamic_cast<TextInput*>(_element))
            input->Focus();
        else if (RecyclingListView* list = ListAround(*_element))
            list->Focus();
        else
            UiFocus::Set(engine(), nullptr);
    }
    Place(true);
}

bool FocusRing::Step(bool backwards) {
    _shown = true;
    const std::vector<FocusTarget> targets = FocusNavigator::Targets(engine());
    const int current = IndexOf(targets);
    // The ring comes up in a list the player was scrolling, on its first row in view.
    const int inList = current < 0 ? FirstInTouchedList(targets) : -1;
    const int next =
        inList >= 0 ? inList
                    : FocusNavigator::Step(static_cast<int>(targets.size()), current, backwards);
    if (next < 0) return false;
    FocusOn(targets[static_cast<size_t>(next)], true);
    return true;
}

bool FocusRing::Move(FocusDirection direction) {
    _shown = true;
    std::vector<FocusTarget> targets = FocusNavigator::Targets(engine());
    if (targets.empty()) return false;
    const int current = IndexOf(targets);
    if (current < 0) {
        const int inList = FirstInTouchedList(targets);
        FocusOn(targets[inList >= 0 ? static_cast<size_t>(inList) : 0], true);
        return true;
    }
    _element = targets[static_cast<size_t>(current)].element;
    _box = targets[static_cast<size_t>(current)].box;
    int next = FocusNavigator::Nearest(BoxesOf(targets), targets[static_cast<size_t>(current)].box,
                                       direction);
    // Down from the last row in view of a list that goes on: the list brings the next row in.
    RecyclingListView* list = ListAround(*_element);
    const bool leavesList =
        next < 0 || ListAround(*targets[static_cast<size_t>(next)].element) != list;
    if (list && leavesList && ScrollListOn(*list, direction)) return true;
    if (next >= 0) FocusOn(targets[static_cast<size_t>(next)], true);
    return true;
}

bool FocusRing::ScrollListOn(RecyclingListView& list, FocusDirection direction) {
    if (direction != FocusDirection::Up && direction != FocusDirection::Down) return false;
    const double before = list.ScrollOffset();
    list.KeyPress(direction == FocusDirection::Down ? Key::Down : Key::Up, kModNone);
    if (list.ScrollOffset() == before) return false;
    // The rows moved with the scroll: the next one along is now the nearest row of this list.
    FocusBox from = _box;
    if (!FocusNavigator::Reachable(engine(), _element, from)) {
        // Scrolled out of view: where it would be now.
        const float shift = static_cast<float>(list.ScrollOffset() - before) *
                            std::fabs(list.transform().LossyScale().y);
        from.centre.y += shift;
    }
    std::vector<FocusTarget> rows;
    for (const FocusTarget& t : FocusNavigator::Targets(engine())) {
        if (ListAround(*t.element) == &list) rows.push_back(t);
    }
    const int next = FocusNavigator::Nearest(BoxesOf(rows), from, direction);
    if (next >= 0) FocusOn(rows[static_cast<size_t>(next)], true);
    return true;
}

bool FocusRing::Press() {
    if (!_shown) return false;
    FocusBox box;
    if (!FocusNavigator::Reachable(engine(), _element, box)) return false;
    if (auto* button = dynamic_cast<Button*>(_element)) {
        button->Click();
    } else if (auto* input = dynamic_cast<TextInput*>(_element)) {
        // One being edited keeps its own Enter (it submits).
        if (input->IsFocused()) return false;
        input->Focus();
    }
    return true;
}

void FocusRing::Hide() {
    _shown = false;
    _element = nullptr;
    _left.clear();
    _placed = false;
    _searchWait = 0;
    Place(false);
}

void FocusRing::LateUpdate() {
    if (!_shown) return;
    // Over everything drawn after it was made (screens and popups built later, an advertisement).
    if (SceneObject* parent = gameObject().Parent();
        parent && gameObject().SiblingIndex() + 1 != static_cast<int>(parent->ChildCount())) {
        gameObject().SetAsLastSibling();
    }
    const std::optional<FocusBox> view = FocusNavigator::View(engine());
    const bool viewMoving = view && _lastView && !(view->centre == *_lastView);
    _lastView = view ? std::optional<Vec2>(view->centre) : std::nullopt;
    FocusBox box;
    if (FocusNavigator::Reachable(engine(), _element, box)) {
        _box = box;
        _onView = OnView(engine(), _box.centre);
        Place(true);
        return;
    }
    // The element went away: the one nearest its place on the screen takes the focus, once there
    // is one and the camera has come to rest (what is in view halfway is not where the player is
    // going), unless one the ring was on before can be reached again.
    if (_element) {
        _left.push_back(_element);
        if (_left.size() > kLeftKept) _left.erase(_left.begin());
    }
    _element = nullptr;
    if (viewMoving) {
        _searchWait = 0;
        Place(false);
        return;
    }
    // A search that found nothing (a card with no buttons is up) is tried again a few frames
    // later: each one hit-tests every button.
    if (_searchWait > 0) {
        --_searchWait;
        return;
    }
    const std::vector<FocusTarget> targets = FocusNavigator::Targets(engine());
    if (targets.empty()) {
        _searchWait = kSearchWait;
        Place(false);
        return;
    }
    // A text input the screen gave the keyboard to keeps it, and has the ring; otherwise the
    // ring only moves (the keyboard stays where it is).
    size_t nearest = 0;
    const TextInput* typing = TextInput::Focused(engine());
    if (typing) {
        for (size_t i = 0; i < targets.size(); ++i) {
            if (targets[i].element == typing) nearest = i;
        }
    }
    if (!typing) {
        // Back to the latest element the ring was on that is there again; the ones left after it
        // (a closed popup's buttons) are forgotten.
        for (size_t k = _left.size(); k-- > 0;) {
            const auto found =
                std::find_if(targets.begin(), targets.end(),
                             [&](const FocusTarget& t) { return t.element == _left[k]; });
            if (found == targets.end()) continue;
            _left.resize(k);
            FocusOn(*found, false);
            return;
        }
    }
    if (_placed && (!typing || targets[nearest].element != typing)) {
        float best = -1;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Vec2 d = OnView(engine(), targets[i].box.centre) - _onView;
            const float distance = std::hypot(d.x, d.y);
            if (best < 0 || distance < best) {
                best = distance;
                nearest = i;
            }
        }
    }
    FocusOn(targets[nearest], false);
}

void FocusRing::Place(bool visible) {
    if (!_dark || !_light) return;
    _dark->SetActive(visible);
    _light->SetActive(visible);
    if (!visible) return;
    const float outer = kPadding;
    const float inner = kPadding - kDarkWidth;
    _dark->transform().SetPosition(_box.centre);
    _dark->transform().size = {_box.size.x + 2 * outer, _box.size.y + 2 * outer};
    _light->transform().SetPosition(_box.centre);
    _light->transform().size = {_box.size.x + 2 * inner, _box.size.y + 2 * inner};
}

}  // namespace platform
