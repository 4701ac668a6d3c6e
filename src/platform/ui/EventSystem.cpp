#include "platform/ui/EventSystem.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(EventSystem);

namespace {
// The vector is never deleted, so a system destroyed during program exit can still take itself off
// the list.
std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*>* list = new std::vector<EventSystem*>;
    return *list;
}

enum class Kind { Press, Drag, Scroll };

// The nearest enabled component at or above `object` that takes this kind of pointer event.
Component* HandlerFor(GameObject* object, Kind kind) {
    for (GameObject* g = object; g; g = g->Parent()) {
        for (const auto& c : g->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            // A disabled handler is passed over and the walk goes on, so a parent can take the
            // event instead. On one object, the first component that qualifies wins.
            if (!handler || !c->isActiveAndEnabled()) continue;
            bool takes = kind == Kind::Press  ? handler->HandlesPress()
                         : kind == Kind::Drag ? handler->HandlesDrag()
                                              : handler->HandlesScroll();
            if (takes) return c.get();
        }
    }
    return nullptr;
}

// Gives null both for an empty reference and for a component that is no handler, so callers need a
// single test before they call it.
PointerHandler* AsHandler(const Ref<Component>& ref) {
    return dynamic_cast<PointerHandler*>(ref.Get());
}

// An object counts as within itself; a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* g = object; g; g = g->Parent())
        if (g == &ancestor) return true;
    return false;
}

Rect ScreenRectOf(const Selectable& s) {
    const Canvas* canvas = UIRect::RootCanvasOf(s.gameObject());
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Rect r = UIRect::CanvasRectOf(s.gameObject());
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// Focus goes only where a finger could go: an element under a screen that covers it (the heads-up display
// under the pause screen) is out of reach.
bool IsReachable(const Selectable& s) {
    if (!s.IsInteractable()) return false;
    return !Canvas::IsCovered(s.gameObject(), ScreenRectOf(s).Center());
}

// Where a candidate lies seen from the focused element, along the move and across it.
struct Placement {
    bool ahead = false;
    bool inLine = false; // the two overlap across the move: the candidate is in the same row or column
    float gap = 0;       // from the focused element's leading edge to the candidate's near edge
    float offset = 0;    // between the centres, across the move
    float reading = 0;   // left to right, then top to bottom: breaks ties the way a page is read
};

Placement Place(Rect from, Rect to, MoveDirection direction) {
    const bool vertical = direction == MoveDirection::Up || direction == MoveDirection::Down;
    const float sign = direction == MoveDirection::Up || direction == MoveDirection::Right ? 1.0f : -1.0f;
    auto lo = [&](Rect r, bool major) { return (major == vertical) ? r.y : r.x; };
    auto hi = [&](Rect r, bool major) { return (major == vertical) ? r.y + r.height : r.x + r.width; };
    auto mid = [&](Rect r, bool major) { return (lo(r, major) + hi(r, major)) * 0.5f; };
    Placement p;
    p.ahead = (mid(to, true) - mid(from, true)) * sign > 0.5f;
    p.gap = std::max(0.0f, sign > 0 ? lo(to, true) - hi(from, true) : lo(from, true) - hi(to, true));
    p.inLine = lo(to, false) < hi(from, false) && lo(from, false) < hi(to, false);
    p.offset = std::fabs(mid(to, false) - mid(from, false));
    p.reading = vertical ? to.x : -(to.y + to.height);
    return p;
}

// The reachable selectable next in the direction: the nearest one in the same row or column (a row of
// arrows under a slider counts as the next row), else the nearest by distance with the move weighted over
// the sideways offset.
Selectable* NeighbourOf(const Selectable& from, MoveDirection direction) {
    Rect origin = ScreenRectOf(from);
    Selectable* best = nullptr;
    Placement bestPlace;
    float bestScore = 0;
    for (Selectable* s : Selectable::All()) {
        if (s == &from || !IsReachable(*s)) continue;
        Placement p = Place(origin, ScreenRectOf(*s), direction);
        if (!p.ahead) continue;
        float score = p.inLine ? p.gap : 13 * p.gap * p.gap + p.offset * p.offset;
        bool better = !best || (p.inLine && !bestPlace.inLine);
        if (best && p.inLine == bestPlace.inLine) {
            if (score != bestScore)
                better = score < bestScore;
            else if (p.offset != bestPlace.offset)
                better = p.offset < bestPlace.offset;
            else
                better = p.reading < bestPlace.reading;
        }
        if (better) {
            best = s;
            bestPlace = p;
            bestScore = score;
        }
    }
    return best;
}
} // namespace

EventSystem::~EventSystem() {
    OnDisable();
}

void EventSystem::Reflect(Fields& f) {
    f.Field("firstSelected", firstSelected);
    f.Field("dragThreshold", dragThreshold);
    f.Field("sendNavigationEvents", sendNavigationEvents);
}

void EventSystem::OnEnable() {
    auto& list = enabledSystems();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // The system that was live stands by: what it held is let go rather than finished later by surprise.
    if (!list.empty()) list.back()->ReleasePointers();
    list.push_back(this);
}

void EventSystem::OnDisable() {
    bool wasLive = IsLive();
    std::erase(enabledSystems(), this);
    if (wasLive) ReleasePointers();
}

void EventSystem::Start() {
    // A selection made before Start is kept.
    if (!selected && firstSelected) SetSelectedGameObject(firstSelected.Get());
}

EventSystem* EventSystem::Current() {
    auto& list = enabledSystems();
    // Disabling the newest system makes the one enabled before it current again.
    return list.empty() ? nullptr : list.back();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected.Get();
    if (previous == object) return;
    // Stored before the callbacks, so that code run by OnDeselect or OnSelect already reads the
    // new selection.
    selected = object;
    if (previous)
        if (auto* s = previous->GetComponent<Selectable>()) s->OnDeselect();
    if (object)
        if (auto* s = object->GetComponent<Selectable>()) s->OnSelect();
}

bool EventSystem::IsPointerOver(const GameObject& object) const {
    for (const PointerSlot& slot : slots)
        if (slot.seen && IsWithin(slot.hover.Get(), object)) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const PointerSlot& slot : slots)
        if (slot.seen && slot.hover) return true;
    return false;
}

void EventSystem::Update() {
    // A system enabled earlier than the live one is enabled earlier in the frame's walk too, so the one
    // that takes over when the live one goes has already passed this frame: no press is routed twice.
    if (!IsLive()) return;
    Process(Input::Instance());
}

void EventSystem::ReleasePointers() {
    for (PointerSlot& slot : slots) {
        if (slot.down) Up(slot, slot.position, false);
        slot.hover.Reset();
        slot.seen = false;
    }
}

// Finds the slot that follows this finger, or lends it a free one; null when all are taken. The
// slot becomes occupied only once Down sets its flag.
EventSystem::PointerSlot* EventSystem::TouchSlot(int fingerId) {
    PointerSlot* free = nullptr;
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        PointerSlot& s = slots[static_cast<std::size_t>(i)];
        if (s.down && s.id == fingerId) return &s;
        // The search goes on past a free slot, because the finger's own slot may come later in the
        // array.
        if (!s.down && !free) free = &s;
    }
    if (free) free->id = fingerId;
    return free;
}

void EventSystem::Process(const Input& input) {
    // The mouse.
    PointerSlot& mouse = slots[MouseSlot];
    Vector2 at = input.MousePosition();
    mouse.seen = true;
    // Cast again even when the mouse is still, since elements can move or appear beneath it.
    mouse.hover = Canvas::Raycast(at);
    // Movement goes first, so a release in this frame comes after the last stretch of the drag.
    // Testing down before up lets a click that starts and ends within one frame deliver both.
    if (mouse.down && at != mouse.position) Move(mouse, at);
    if (input.GetMouseButtonDown(MouseButton::Left) && !mouse.down) Down(mouse, at);
    if (input.GetMouseButtonUp(MouseButton::Left) && mouse.down) Up(mouse, at, true);
    if (!input.MouseWheel().IsZero())
        if (Component* target = HandlerFor(mouse.hover.Get(), Kind::Scroll)) {
            PointerEvent e;
            e.position = at;
            e.scrollDelta = input.MouseWheel();
            // The cast cannot give null: HandlerFor returns only components that passed the same
            // one.
            dynamic_cast<PointerHandler*>(target)->OnScroll(e);
        }

    // Fingers. A slot whose finger has gone without an end (a lost focus) is let go without a click.
    for (std::size_t i = 1; i < slots.size(); ++i)
        slots[i].seen = false;
    for (int i = 0; i < input.TouchCount(); ++i) {
        Touch t = input.GetTouch(i);
        PointerSlot* slot = TouchSlot(t.fingerId);
        // With no slot left, the finger is ignored for this frame.
        if (!slot) continue;
        slot->seen = true;
        slot->hover = Canvas::Raycast(t.position);
        switch (t.phase) {
        case TouchPhase::Began:
            if (!slot->down) Down(*slot, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (slot->down && t.position != slot->position) Move(*slot, t.position);
            break;
        case TouchPhase::Ended:
            if (slot->down) {
                if (t.position != slot->position) Move(*slot, t.position);
                Up(*slot, t.position, true);
            }
            // The slot still counts as seen until the next frame, so without this reset a lifted
            // finger would go on hovering over the element.
            slot->hover.Reset();
            break;
        case TouchPhase::Canceled:
            if (slot->down) Up(*slot, t.position, false);
            slot->hover.Reset();
            break;
        }
    }
    for (std::size_t i = 1; i < slots.size(); ++i)
        if (!slots[i].seen && slots[i].down) Up(slots[i], slots[i].position, false);

    Navigate(input);
}

void EventSystem::Down(PointerSlot& slot, Vector2 position) {
    GameObject* hit = Canvas::Raycast(position);
    slot.down = true;
    slot.pressPosition = slot.position = position;
    // Press and drag are looked up separately and may land on different components; Move settles
    // which one keeps the pointer.
    slot.press = HandlerFor(hit, Kind::Press);
    slot.dragCandidate = HandlerFor(hit, Kind::Drag);
    slot.drag.Reset();
    slot.dragging = false;
    slot.pressCancelled = false;
    PointerEvent e;
    e.pointerId = slot.id;
    e.position = e.pressPosition = position;
    if (PointerHandler* press = AsHandler(slot.press)) press->OnPointerDown(e);
    // A widget that is pressed and dragged at once (a slider, a stick) follows from the first movement.
    if (slot.press && slot.press == slot.dragCandidate) {
        // Dragging from the start skips the threshold test in Move, so the press is not called off
        // and the release can still count as a click.
        slot.drag = slot.press;
        slot.dragging = true;
        if (PointerHandler* drag = AsHandler(slot.drag)) drag->OnBeginDrag(e);
    }
}

void EventSystem::Move(PointerSlot& slot, Vector2 position) {
    PointerEvent e;
    e.pointerId = slot.id;
    e.position = position;
    e.delta = position - slot.position;
    e.pressPosition = slot.pressPosition;
    // Must come after the delta is taken, which needs the old position.
    slot.position = position;
    if (!slot.dragging && slot.dragCandidate &&
        (position - slot.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold) {
        // The drag belongs to another element (a list under a button): the press is called off.
        if (PointerHandler* press = AsHandler(slot.press); press && slot.press != slot.dragCandidate) {
            // This early up replaces the one at release: pressCancelled makes Up skip both the up
            // and the click.
            press->OnPointerUp(e);
            slot.pressCancelled = true;
        }
        slot.drag = slot.dragCandidate;
        slot.dragging = true;
        // With a threshold of 12, a press at x = 100 that moves to 105 starts nothing (25 < 144).
        // Moving on to 114 does (196 >= 144), with a delta of 14 instead of 9, so the content
        // catches up with the pointer. OnBeginDrag and the OnDrag below receive the same event.
        e.delta = position - slot.pressPosition; // the travel below the threshold counts too
        if (PointerHandler* drag = AsHandler(slot.drag)) drag->OnBeginDrag(e);
    }
    if (slot.dragging)
        if (PointerHandler* drag = AsHandler(slot.drag)) drag->OnDrag(e);
}

void EventSystem::Up(PointerSlot& slot, Vector2 position, bool click) {
    PointerEvent e;
    e.pointerId = slot.id;
    e.position = position;
    e.pressPosition = slot.pressPosition;
    slot.down = false;
    // A drag ends before its press is released, so a component that takes both gets OnEndDrag,
    // then OnPointerUp, then perhaps OnPointerClick.
    if (slot.dragging)
        if (PointerHandler* drag = AsHandler(slot.drag)) drag->OnEndDrag(e);
    if (PointerHandler* press = AsHandler(slot.press); press && !slot.pressCancelled) {
        press->OnPointerUp(e);
        // The reference is tested again because OnPointerUp has just run: if it became empty, it
        // would equal the null that HandlerFor returns over empty space.
        if (click && slot.press && HandlerFor(Canvas::Raycast(position), Kind::Press) == slot.press.Get())
            press->OnPointerClick(e);
    }
    slot.press.Reset();
    slot.dragCandidate.Reset();
    slot.drag.Reset();
    slot.dragging = false;
}

void EventSystem::Navigate(const Input& input) {
    if (!sendNavigationEvents) return;
    GameObject* current = selected.Get();
    Selectable* focused = current ? current->GetComponent<Selectable>() : nullptr;
    if (focused && !focused->IsInteractable()) focused = nullptr;

    int moves = 0;
    MoveDirection direction = MoveDirection::Up;
    if (input.NavigateUp()) direction = MoveDirection::Up, ++moves;
    if (input.NavigateDown()) direction = MoveDirection::Down, ++moves;
    if (input.NavigateLeft()) direction = MoveDirection::Left, ++moves;
    if (input.NavigateRight()) direction = MoveDirection::Right, ++moves;
    if (moves == 1) {
        if (!focused) {
            // Nothing focused yet: the first push of a direction only brings the focus on screen.
            Selectable* first = nullptr;
            if (GameObject* f = firstSelected.Get())
                if (auto* s = f->GetComponent<Selectable>(); s && IsReachable(*s)) first = s;
            if (!first) // the one a reader meets first: the topmost, then the leftmost
                for (Selectable* s : Selectable::All()) {
                    if (!IsReachable(*s)) continue;
                    Rect r = ScreenRectOf(*s), f = first ? ScreenRectOf(*first) : Rect{};
                    if (!first || r.yMax() > f.yMax() || (r.yMax() == f.yMax() && r.x < f.x)) first = s;
                }
            if (first) SetSelectedGameObject(&first->gameObject());
            return;
        }
        if (!focused->OnMove(direction))
            if (Selectable* next = NeighbourOf(*focused, direction))
                SetSelectedGameObject(&next->gameObject());
        return;
    }
    if (focused && input.GetButtonDown(NamedButton::Submit)) focused->OnSubmit();
}

} // namespace Engine
