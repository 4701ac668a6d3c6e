// Routes the frame's input to the interface. It holds the focused (selected) element, moves focus with the
// arrow keys or the gamepad's pad to the next row or column in that direction (within a row, to its
// neighbour), never to an element another one covers, presses the focused element on Submit, and sends
// the mouse and each finger (down, drag, up, click, wheel) to the topmost element under them.
//
// Exactly one event system is live: the most recently enabled one. Any other (a scene's own next to one
// that survives scene loads) stands by, routing nothing and holding no press, until every system enabled
// after it has gone, so a press is always one action. A system that shows nothing to focus (a level
// being played) turns sendNavigationEvents off and leaves the arrow keys and the pad to the game.
#pragma once
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

#include <array>

namespace Engine {

class Selectable;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    ~EventSystem() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The live event system (the most recently enabled one), or null.
    static EventSystem* Current();
    bool IsLive() const { return Current() == this; }

    Ref<GameObject> firstSelected;    // focused at start
    float dragThreshold = 12;         // screen pixels a press must travel before it becomes a drag
    bool sendNavigationEvents = true; // the arrow keys and the pad move focus, and Submit presses it

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    // Null clears the focus.
    void SetSelectedGameObject(GameObject* object);

    // The mouse or a finger is over this object or one of its children, and nothing above covers it.
    bool IsPointerOver(const GameObject& object) const;
    // Any pointer is over an interface element.
    bool IsPointerOverGameObject() const;

    // One frame of routing from this input; Update calls it with the shared input while this system is live.
    void Process(const Input& input);
    // Lets go of every press and drag without a click (the system stands by, or the pointers are gone).
    void ReleasePointers();

private:
    struct PointerSlot {
        bool down = false;
        int id = -1;
        Vector2 pressPosition, position;
        Ref<Component> press, dragCandidate, drag;
        bool dragging = false;
        bool pressCancelled = false;
        Ref<GameObject> hover;
        bool seen = false;
    };
    static constexpr int MouseSlot = 0;

    void Down(PointerSlot& slot, Vector2 position);
    void Move(PointerSlot& slot, Vector2 position);
    void Up(PointerSlot& slot, Vector2 position, bool click);
    void Navigate(const Input& input);
    PointerSlot* TouchSlot(int fingerId);

    Ref<GameObject> selected;
    std::array<PointerSlot, Input::MaxTouches + 1> slots{};
};

} // namespace Engine
