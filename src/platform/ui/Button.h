// A pressable button: a click (pointer or finger let go over it) or Submit while it has focus raises
// onClick. Game components hook in with AddListener, usually in their start-up:
//     resumeButton->AddListener([this] { Resume(); });
#pragma once
#include "platform/ui/ListenerList.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
    ENGINE_COMPONENT(Button)
public:
    ListenerList<> onClick;
    ListenerList<>::ListenerId AddListener(ListenerList<>::Callback callback) {
        return onClick.AddListener(std::move(callback));
    }
    void RemoveListener(ListenerList<>::ListenerId id) { onClick.RemoveListener(id); }

    // Raises onClick when the button can be used; does nothing otherwise.
    void Press();
    // Raised after every usable button's onClick, with the button, for what all presses share.
    static ListenerList<Button&>& AnyPressed();

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;
};

} // namespace Engine
