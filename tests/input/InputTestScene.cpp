/*
 * Builds a level scene from JSON for the input tests and clears shared input state around each of
 * them. The input singleton and the static PlayerInput fields outlive a test, so both SetUp and
 * TearDown clear them. Build fills the handler, joystick, button and ui pointers and then runs one
 * frame, so a test calls it before using them.
 */
#include "input/InputTestScene.h"

#include "input/PlayerInput.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Testing {

namespace {
// The scripted axes and buttons are put back between BeginFeed and EndFeed, like any other frame's
// input, with a step of 1/60 second.
void ReleaseInput() {
    Engine::Input& input = Engine::Input::Instance();
    input.BeginFeed();
    input.ReleaseAll();
    input.SetScriptedAxis(Engine::NamedAxis::Horizontal, 0);
    input.SetScriptedAxis(Engine::NamedAxis::Vertical, 0);
    for (auto b : {Engine::NamedButton::Fire1, Engine::NamedButton::Submit, Engine::NamedButton::Cancel})
        input.SetScriptedButton(b, false);
    input.EndFeed(1.0f / 60.0f);
    // These are static, so a value left by one test would otherwise be the next test's starting
    // state.
    Orvane::PlayerInput::Direction = {};
    Orvane::PlayerInput::IsAutoFireEnabled = false;
    Orvane::PlayerInput::IsFire1Pressed = false;
}
} // namespace

void InputTest::SetUp() {
    WorldTest::SetUp();
    ReleaseInput();
}

void InputTest::TearDown() {
    ReleaseInput();
    WorldTest::TearDown(); // puts back the level interface's hooks that Build swapped
}

void InputTest::Build(const std::string& handlerFields, bool withUI, bool withLevel) {
    std::string level = withLevel ? R"({"name": "Level", "components": [{"type": "Level", "playerLives": 3,
        "playerMaxLives": 3, "playerComp": {"template": "test/Ship"}}]},
      {"name": "Field", "components": [{"type": "PlayField", "boundary": [-5, -8, 10, 16]}]},)"
                                  : "";
    // The level text ends in a comma so that the camera object can follow it, and is empty without
    // a level. handlerFields must come without a leading comma: one is added only when there are
    // fields, which keeps the JSON valid for an empty string.
    BuildScene(R"({"objects": [)" + level + R"(
      {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "Stick", "components": [{"type": "Joystick", "rect": [20, 20, 200, 200],
        "minimumThreshold": 0.1}]},
      {"name": "Fire", "components": [{"type": "HoldButton", "rect": [400, 20, 100, 100]}]},
      {"name": "Input", "components": [{"type": "InputHandler")" +
               (handlerFields.empty() ? "" : ", " + handlerFields) + "}]}]}");
    handler = Orvane::InputHandler::Instance();
    joystick = Engine::World::FindObjectOfType<Orvane::Joystick>();
    button = Engine::World::FindObjectOfType<Orvane::HoldButton>();
    // Cleared first, so that a test built without the interface sees null.
    ui = nullptr;
    if (withUI) {
        ui = Engine::GameObject::Create("Level UI")->AddComponent<StubLevelUI>();
        ui->joystick = joystick;
        ui->button = button;
        // The hooks go in before the first frame, so they are in place when the handler starts.
        // The casts are unchecked and rely on the first hook handing out nothing but a
        // StubLevelUI.
        Orvane::InputHandler::SetLevelUIHooks({
            [] { return static_cast<Engine::Component*>(Engine::World::FindObjectOfType<StubLevelUI>()); },
            [](Engine::Component& c) { return static_cast<StubLevelUI&>(c).joystick.Get(); },
            [](Engine::Component& c) { return static_cast<StubLevelUI&>(c).button.Get(); },
            [](Engine::Component& c, bool controls, bool fire) {
                static_cast<StubLevelUI&>(c).calls.push_back({controls, fire});
            },
        });
    }
    Frame(); // the start-up pass
}

// Needs a main camera, so Build has to come first; the point is taken on the plane z = 0.
Engine::Vector2 InputTest::Screen(float x, float y) const {
    return Engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
}

} // namespace Testing
