#include "platform/ui/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include "UiTestSupport.h"

#include <map>
#include <string>

using namespace Engine;

namespace {

using UiScene = Testing::UiTest;

// At 540 x 960 a canvas unit is half a pixel; the canvas centre is pixel (270, 480).
// Play, Options and Quit stand in a column; Side stands to the right of Options.
const char* MenuScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "Play", "components": [ { "type": "UIRect", "position": [0, 300], "size": [600, 160] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Options", "components": [ { "type": "UIRect", "position": [0, 100], "size": [600, 160] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Quit", "components": [ { "type": "UIRect", "position": [0, -100], "size": [600, 160] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Side", "components": [ { "type": "UIRect", "position": [420, 100], "size": [200, 160] },
        { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "EventSystem", "components": [ { "type": "EventSystem", "firstSelected": { "object": "Canvas/Play" } } ] }
] })";

// With y growing upwards, Play at 300 units is 150 pixels above the centre, 480 + 150 = 630, and
// Options at 100 units is at 530. Each is 300 x 80 pixels, so Play covers y 590..670 and Options
// 490..570. EmptyAt lies outside all the buttons.
constexpr Vector2 PlayAt{270, 630}, OptionsAt{270, 530}, EmptyAt{20, 20};

class Menu : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Testing::BuildScene(MenuScene);
        // The listener copies the name pointer, which stays valid because it points at a string
        // literal; capturing the loop variable by reference would dangle.
        for (const char* name : {"Play", "Options", "Quit", "Side"})
            Get<Button>((std::string("Canvas/") + name).c_str())->AddListener([this, name] {
                ++clicks[name];
            });
        Frame(); // starts: the first selection is made
    }
    // Returns an empty string when nothing is selected, so a comparison fails cleanly instead of
    // following a null pointer.
    std::string Focused() {
        GameObject* g = EventSystem::Current()->currentSelectedGameObject();
        return g ? g->Name() : "";
    }
    // A name gets an entry on its first click, so an empty map means that nothing was clicked.
    // Reading with clicks["Play"] adds an entry of 0, so check for emptiness before such reads.
    std::map<std::string, int> clicks;
};

TEST_F(Menu, ArrowKeysMoveFocusToTheNearestButtonInThatDirection) {
    EXPECT_EQ(Focused(), "Play");
    // The steps form one walk: each starts from the button where the previous one ended, so their
    // order matters.
    const std::pair<Key, const char*> steps[] = {{Key::Down, "Options"}, {Key::Right, "Side"},
                                                 {Key::Left, "Options"}, {Key::Down, "Quit"},
                                                 {Key::Down, "Quit"}, // nothing below: focus stays
                                                 {Key::Up, "Options"},   {Key::Up, "Play"}};
    for (auto [key, expected] : steps) {
        Tap(key);
        EXPECT_EQ(Focused(), expected);
    }
    // Moving the focus must not press anything.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Menu, FocusSkipsButtonsThatCannotBeUsed) {
    // Two different ways to drop out of navigation: Options is still shown but not interactable,
    // and Quit is inactive.
    Get<Button>("Canvas/Options")->SetInteractable(false);
    Object("Canvas/Quit")->SetActive(false);
    Tap(Key::Down); // Side is the only usable button lower down, off to the right
    EXPECT_EQ(Focused(), "Side");
    Get<Button>("Canvas/Side")->SetInteractable(false);
    Tap(Key::Up);
    EXPECT_EQ(Focused(), "Play"); // a focused button that became unusable hands focus back on a push
}

TEST_F(Menu, SubmitPressesTheFocusedButtonAndShowsThePressedLook) {
    Tap(Key::Down);
    // The click comes in the frame where the key goes down, not when it is released.
    Frame([](Input& in) { in.SetKey(Key::Return, true); });
    EXPECT_EQ(clicks["Options"], 1);
    EXPECT_EQ(clicks["Play"], 0);
    EXPECT_EQ(Get<Button>("Canvas/Options")->CurrentState(), Selectable::State::Pressed);
    Frame([](Input& in) { in.SetKey(Key::Return, false); });
    // The pressed look may outlast the key, so some frames pass before the focused look is
    // expected. The exact duration is not pinned.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Get<Button>("Canvas/Options")->CurrentState(), Selectable::State::Focused);
    // The button shows its state by tinting the Image on its own object.
    EXPECT_EQ(Get<Image>("Canvas/Options")->stateTint, Get<Button>("Canvas/Options")->focusedColor);
    // Neither the release nor the frames after it may count as a second click.
    EXPECT_EQ(clicks["Options"], 1);
}

// One press and release, with the number of clicks Play should get; Options must get none in any
// case.
struct PointerCase {
    const char* name;
    Vector2 down, up;
    int playClicks;
};

// Menu is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in the Test base a second time.
class MenuPointer : public Menu, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(MenuPointer, AClickNeedsDownAndUpOverTheSameButton) {
    const PointerCase& c = GetParam();
    MouseDown(c.down);
    // The pointer travels to the release point while the button is still held, as in a real drag.
    MouseMove(c.up);
    MouseUp(c.up);
    EXPECT_EQ(clicks["Play"], c.playClicks);
    EXPECT_EQ(clicks["Options"], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuPointer,
                         ::testing::Values(PointerCase{"over", PlayAt, PlayAt + Vector2{40, 10}, 1},
                                           PointerCase{"draggedOff", PlayAt, EmptyAt, 0},
                                           PointerCase{"ontoOther", PlayAt, OptionsAt, 0},
                                           PointerCase{"fromEmpty", EmptyAt, PlayAt, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Menu, PointerDownFocusesAndHoldsThePressedLook) {
    MouseDown(OptionsAt);
    Button* options = Get<Button>("Canvas/Options");
    // Focus moves on the press itself, away from Play, which was selected at the start.
    EXPECT_EQ(Focused(), "Options");
    EXPECT_TRUE(options->IsPointerOver());
    EXPECT_FALSE(Get<Button>("Canvas/Play")->IsPointerOver());
    EXPECT_EQ(options->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(Get<Image>("Canvas/Options")->stateTint, options->pressedColor);
    MouseUp(OptionsAt);
    // The button keeps the focus after the release, so it settles in the focused state.
    EXPECT_EQ(options->CurrentState(), Selectable::State::Focused);
}

TEST_F(Menu, AFingerTapPressesAndADisabledButtonIgnoresIt) {
    // The number identifies the finger and must be the same at the begin and the end of a touch.
    Frame([](Input& in) { in.TouchBegin(3, PlayAt); });
    Frame([](Input& in) { in.TouchEnd(3, PlayAt); });
    Frame();
    EXPECT_EQ(clicks["Play"], 1);

    Get<Button>("Canvas/Options")->SetInteractable(false);
    Frame([](Input& in) { in.TouchBegin(4, OptionsAt); });
    Frame([](Input& in) { in.TouchEnd(4, OptionsAt); });
    Frame();
    EXPECT_EQ(clicks["Options"], 0);
    // The tap must not replace the disabled look with a pressed or focused one.
    EXPECT_EQ(Get<Button>("Canvas/Options")->CurrentState(), Selectable::State::Disabled);
}

TEST_F(Menu, AFingerTakenByTheSystemDoesNotClick) {
    Frame([](Input& in) { in.TouchBegin(5, PlayAt); });
    // A cancel carries no position. It has to end the press without a click, even though the
    // finger was last seen over the button.
    Frame([](Input& in) { in.TouchCancel(5); });
    Frame();
    EXPECT_EQ(clicks["Play"], 0);
    // Only the pressed look is ruled out, as Play may well still be focused.
    EXPECT_NE(Get<Button>("Canvas/Play")->CurrentState(), Selectable::State::Pressed);
}

// Hit order: later siblings draw over earlier ones, higher sorting orders over lower ones (wherever they
// stand in the file), labels do not catch pointers, and an inactive cover lets them through.
const char* StackScene = R"({ "objects": [
  { "name": "Overlay", "components": [ { "type": "Canvas", "sortingOrder": 1, "matchWidthOrHeight": 0 } ],
    "children": [ { "name": "Cover", "active": false, "components": [
        { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "offsetMin": [0, 0], "offsetMax": [0, 0] },
        { "type": "Image", "color": "#00000080" } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "Below", "components": [ { "type": "UIRect", "size": [400, 400] }, { "type": "Image" },
        { "type": "Button" } ] },
    { "name": "Above", "components": [ { "type": "UIRect", "position": [100, 0], "size": [400, 400] },
        { "type": "Image" }, { "type": "Button" } ], "children": [
      { "name": "Label", "components": [ { "type": "Text", "text": "Above" } ] } ] } ] },
  { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] } ] })";

TEST_F(UiScene, TheTopmostElementTakesThePointer) {
    Testing::BuildScene(StackScene);
    int below = 0, above = 0;
    Get<Button>("Canvas/Below")->AddListener([&] { ++below; });
    Get<Button>("Canvas/Above")->AddListener([&] { ++above; });
    Frame();
    // Below covers x 170..370 and Above, 50 pixels further right, 220..420, so x = 270 hits both
    // and x = 200 only Below. y = 470 is just under the middle at 480, which puts both points
    // inside the area that Cover takes up later.
    const Vector2 overlap{270, 470}, belowOnly{200, 470};
    EXPECT_EQ(Canvas::Raycast(overlap), Object("Canvas/Above"));
    EXPECT_EQ(Canvas::Raycast(belowOnly), Object("Canvas/Below"));
    EXPECT_EQ(Canvas::Raycast({20, 900}), nullptr);

    MouseDown(overlap);
    MouseUp(overlap);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    Object("Overlay/Cover")->SetActive(true); // the lower half of the screen, on the higher canvas
    // Cover wins by its canvas's sorting order, although that canvas stands first in the scene
    // text.
    EXPECT_EQ(Canvas::Raycast(overlap), Object("Overlay/Cover"));
    MouseDown(overlap);
    MouseUp(overlap);
    // Cover has no button, but it still takes the press, so the click does not fall through to
    // Above.
    EXPECT_EQ(above, 1);
    // A plain image counts as being under the pointer too, not just something that can be clicked.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject());
}

// Two event systems at once: the persistent one a manager made before the scene's own was enabled, and
// the scene's. Only the live one (the later) routes, so one click is one press; when it goes, the other
// takes over.
const char* TwoSystemsScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "Play", "components": [ { "type": "UIRect", "position": [0, 300], "size": [600, 160] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Volume", "components": [ { "type": "UIRect", "position": [0, 0], "size": [800, 100] },
        { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 5 } ] } ] },
  { "name": "Early", "components": [ { "type": "EventSystem" } ] },
  { "name": "Scene", "components": [ { "type": "EventSystem" } ] } ] })";

TEST_F(UiScene, OnlyTheLatestEventSystemRoutesAndTheEarlierTakesOverWhenItGoes) {
    Testing::BuildScene(TwoSystemsScene);
    int clicks = 0, changes = 0;
    Get<Button>("Canvas/Play")->AddListener([&] { ++clicks; });
    Get<Slider>("Canvas/Volume")->onValueChanged.AddListener([&](float) { ++changes; });
    Frame();
    auto* early = Get<EventSystem>("Early");
    auto* scene = Get<EventSystem>("Scene");
    EXPECT_EQ(EventSystem::Current(), scene);
    EXPECT_TRUE(scene->IsLive());
    EXPECT_FALSE(early->IsLive());

    MouseDown(PlayAt);
    MouseUp(PlayAt);
    EXPECT_EQ(clicks, 1);
    // Both would focus a widget of their own on a push; only the live one moves and steps the slider.
    Get<Slider>("Canvas/Volume")->Select();
    Tap(Key::Right);
    EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Volume")->value(), 6);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(early->currentSelectedGameObject(), nullptr);

    // A press held when the live system goes is let go without a click; the other routes from then on.
    MouseDown(PlayAt);
    EXPECT_TRUE(Get<Button>("Canvas/Play")->IsPressed());
    Object("Scene")->SetActive(false);
    EXPECT_FALSE(Get<Button>("Canvas/Play")->IsPressed());
    EXPECT_EQ(EventSystem::Current(), early);
    MouseUp(PlayAt);
    EXPECT_EQ(clicks, 1);
    MouseDown(PlayAt);
    MouseUp(PlayAt);
    EXPECT_EQ(clicks, 2);

    // Coming back, the scene's system is live again and the other stands by, letting go of its press.
    MouseDown(PlayAt);
    Object("Scene")->SetActive(true);
    EXPECT_EQ(EventSystem::Current(), scene);
    EXPECT_FALSE(Get<Button>("Canvas/Play")->IsPressed());
    MouseUp(PlayAt);
    MouseDown(PlayAt);
    MouseUp(PlayAt);
    EXPECT_EQ(clicks, 3);
}

// A settings screen: two sliders, two rows of arrows (each with its value between them), a toggle and a
// back button, each row lower than the last. Canvas units; at 540 x 960 one unit is half a pixel.
const char* RowsScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "Music", "components": [ { "type": "UIRect", "position": [0, 600], "size": [800, 100] },
        { "type": "Slider" } ] },
    { "name": "Effects", "components": [ { "type": "UIRect", "position": [0, 410], "size": [800, 100] },
        { "type": "Slider" } ] },
    { "name": "Input", "components": [ { "type": "UIRect", "position": [0, 180], "size": [800, 140] } ],
      "children": [
        { "name": "Previous", "components": [ { "type": "UIRect", "position": [-330, 0], "size": [140, 140] },
            { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Next", "components": [ { "type": "UIRect", "position": [330, 0], "size": [140, 140] },
            { "type": "Image" }, { "type": "Button" } ] } ] },
    { "name": "Difficulty", "components": [ { "type": "UIRect", "position": [0, -90], "size": [800, 140] } ],
      "children": [
        { "name": "Previous", "components": [ { "type": "UIRect", "position": [-330, 0], "size": [140, 140] },
            { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Next", "components": [ { "type": "UIRect", "position": [330, 0], "size": [140, 140] },
            { "type": "Image" }, { "type": "Button" } ] } ] },
    { "name": "Auto Fire", "components": [ { "type": "UIRect", "position": [0, -390], "size": [800, 140] },
        { "type": "Toggle" } ] },
    { "name": "Back", "components": [ { "type": "UIRect", "position": [0, -700], "size": [760, 150] },
        { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "EventSystem", "components": [ { "type": "EventSystem",
      "firstSelected": { "object": "Canvas/Music" } } ] } ] })";

class Rows : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Testing::BuildScene(RowsScene);
        Frame();
    }
    // The focused element with its parent, "Input/Next", so that the two rows of arrows read apart.
    std::string Focused() {
        GameObject* g = EventSystem::Current()->currentSelectedGameObject();
        if (!g) return "";
        GameObject* parent = g->Parent();
        return parent && parent->Name() != "Canvas" ? parent->Name() + "/" + g->Name() : g->Name();
    }
};

TEST_F(Rows, DownAndUpVisitEveryRowInOrderAndSidewaysStaysInTheRow) {
    const std::pair<Key, const char*> steps[] = {
        {Key::Down, "Effects"},
        {Key::Down, "Input/Previous"},
        {Key::Right, "Input/Next"},
        {Key::Right, "Input/Next"},
        {Key::Down, "Difficulty/Next"},
        {Key::Left, "Difficulty/Previous"},
        {Key::Down, "Auto Fire"},
        {Key::Down, "Back"},
        {Key::Down, "Back"},
        {Key::Up, "Auto Fire"},
        {Key::Up, "Difficulty/Previous"},
        {Key::Up, "Input/Previous"},
        {Key::Up, "Effects"},
        {Key::Up, "Music"},
        {Key::Up, "Music"},
    };
    ASSERT_EQ(Focused(), "Music");
    for (auto [key, expected] : steps) {
        Tap(key);
        ASSERT_EQ(Focused(), expected) << "after " << static_cast<int>(key);
    }
}

TEST_F(Rows, ThePadAndTheStickMoveFocusAsTheKeysDo) {
    Input& in = Input::Instance();
    const std::int32_t pad = 7;
    in.ConnectGamepad(pad);
    Frame([&](Input& i) { i.SetGamepadButton(pad, GamepadButton::DpadDown, true); });
    Frame([&](Input& i) { i.SetGamepadButton(pad, GamepadButton::DpadDown, false); });
    EXPECT_EQ(Focused(), "Effects");
    Frame([&](Input& i) { i.SetGamepadAxis(pad, GamepadAxis::LeftY, -1); }); // stick down (y up)
    Frame([&](Input& i) { i.SetGamepadAxis(pad, GamepadAxis::LeftY, 0); });
    EXPECT_EQ(Focused(), "Input/Previous");
    in.DisconnectGamepad(pad);
}

// A pause screen over the heads-up display: its dimmed backdrop covers the display's pause button, so focus
// can no more reach that button than a finger can.
TEST_F(UiScene, FocusNeverGoesUnderAScreenThatCoversIt) {
    Testing::BuildScene(R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
        { "name": "Pause", "components": [ { "type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "position": [-110, -100], "size": [150, 150] }, { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Screen", "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "offsetMin": [0, 0], "offsetMax": [0, 0] }, { "type": "Image", "color": "#00000080" } ], "children": [
          { "name": "Resume", "components": [ { "type": "UIRect", "position": [0, 200], "size": [640, 150] },
              { "type": "Image" }, { "type": "Button" } ] },
          { "name": "Retry", "components": [ { "type": "UIRect", "position": [0, 0], "size": [640, 150] },
              { "type": "Image" }, { "type": "Button" } ] } ] } ] },
      { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] } ] })");
    Frame();
    auto focused = [] {
        GameObject* g = EventSystem::Current()->currentSelectedGameObject();
        return g ? g->Name() : std::string();
    };
    Tap(Key::Up); // nothing focused: the first push brings the topmost reachable element into focus
    EXPECT_EQ(focused(), "Resume");
    for (Key key : {Key::Up, Key::Right}) {
        Tap(key);
        EXPECT_EQ(focused(), "Resume");
    }
    Tap(Key::Down);
    EXPECT_EQ(focused(), "Retry");

    // Once the screen is gone the button is in reach again.
    Object("Canvas/Screen")->SetActive(false);
    EventSystem::Current()->SetSelectedGameObject(nullptr);
    Tap(Key::Down);
    EXPECT_EQ(focused(), "Pause");
}

TEST_F(Menu, WithNavigationOffTheKeysAndThePadLeaveFocusAloneButPointersStillPress) {
    EventSystem* system = EventSystem::Current();
    system->sendNavigationEvents = false;
    system->SetSelectedGameObject(nullptr);
    for (Key key : {Key::Down, Key::Up, Key::Right, Key::Return}) {
        Tap(key);
        EXPECT_EQ(Focused(), "");
    }
    system->SetSelectedGameObject(Object("Canvas/Options"));
    Tap(Key::Down);
    Tap(Key::Return);
    EXPECT_EQ(Focused(), "Options");
    EXPECT_TRUE(clicks.empty());
    MouseDown(PlayAt);
    MouseUp(PlayAt);
    EXPECT_EQ(clicks["Play"], 1);

    system->sendNavigationEvents = true;
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "Options");
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "Quit");
}

} // namespace
