// A level scene for the input tests: a ship at the origin, a camera on it, the on-screen controls, and a
// stand-in for the level interface that records what the handler asks of it.
#pragma once
#include "input/HoldButton.h"
#include "input/InputHandler.h"
#include "input/Joystick.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace Testing {

struct StubLevelUI : Engine::Component {
    ENGINE_COMPONENT(StubLevelUI)
public:
    Engine::Ref<Orvane::Joystick> joystick;
    Engine::Ref<Orvane::HoldButton> button;
    struct Call {
        bool controls, fire;
    };
    std::vector<Call> calls;
};

class InputTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene with these InputHandler fields; withUI adds the level interface stand-in.
    void Build(const std::string& handlerFields, bool withUI = true, bool withLevel = true);
    // One frame whose input is what `feed` writes.
    template <class Feed>
    void Frame(Feed feed) {
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        feed(input);
        input.EndFeed(1.0f / 60.0f);
        RunFrames(1);
    }
    void Frame() {
        Frame([](Engine::Input&) {});
    }
    // The screen point over world point (x, y).
    Engine::Vector2 Screen(float x, float y) const;

    Orvane::InputHandler* handler = nullptr;
    Orvane::Joystick* joystick = nullptr;
    Orvane::HoldButton* button = nullptr;
    StubLevelUI* ui = nullptr;
};

} // namespace Testing
