#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"

#include "UiTestSupport.h"

#include <vector>

using namespace Engine;

namespace {

// At 540 x 960 a canvas unit is half a pixel. The slider spans pixels x 70..470 at y 480; the toggle is
// centred on (270, 330); the list's viewport spans y 380..580 with its items inside a 1000-unit content.
const char* WidgetScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "Volume", "components": [ { "type": "UIRect", "position": [0, 0], "size": [800, 100] },
        { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 5 } ] },
    { "name": "Next", "components": [ { "type": "UIRect", "position": [480, 0], "size": [120, 100] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "AutoFire", "components": [ { "type": "UIRect", "position": [0, -300], "size": [600, 140] },
        { "type": "Image" }, { "type": "Toggle", "graphic": { "object": "Canvas/AutoFire/Check", "component": "Image" } } ],
      "children": [ { "name": "Check", "components": [ { "type": "Image", "raycastTarget": false } ] } ] } ] },
  { "name": "Menu", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0, "sortingOrder": 1 } ], "children": [
    { "name": "List", "components": [ { "type": "UIRect", "position": [0, 0], "size": [600, 400] },
        { "type": "ScrollArea", "content": { "object": "Menu/List/Content", "component": "UIRect" } } ],
      "children": [ { "name": "Content", "components": [ { "type": "UIRect", "anchorMin": [0, 1],
          "anchorMax": [1, 1], "pivot": [0.5, 1], "offsetMin": [0, -1000], "offsetMax": [0, 0] } ],
        "children": [
          { "name": "First", "components": [ { "type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
              "pivot": [0.5, 1], "position": [0, 0], "size": [500, 150] }, { "type": "Image" }, { "type": "Button" } ] },
          { "name": "Last", "components": [ { "type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
              "pivot": [0.5, 1], "position": [0, -850], "size": [500, 150] }, { "type": "Image" }, { "type": "Button" } ] }
        ] } ] } ] },
  { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] } ] })";

class Widgets : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Testing::BuildScene(WidgetScene);
        Frame();
    }
};

class SliderWidget : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        Object("Menu")->SetActive(false); // the list would cover the slider
        slider = Get<Slider>("Canvas/Volume");
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderWidget, FollowsAPointerDownAndItsDragWithinTheRange) {
    MouseDown({170, 480});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    MouseMove({370, 470}); // a slider drags at once, without waiting for a drag threshold
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    MouseMove({600, 480}); // past the end, even off the slider: held at the maximum
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    MouseMove({640, 480});
    MouseUp({640, 480});
    MouseMove({100, 480}); // let go: no longer follows
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(SliderWidget, LeftAndRightStepItWhileFocusedInsteadOfMovingFocus) {
    EventSystem::Current()->SetSelectedGameObject(Object("Canvas/Volume"));
    Tap(Key::Right);
    Tap(Key::Left);
    Tap(Key::Left);
    EXPECT_EQ(values, (std::vector<float>{6.0f, 5.0f, 4.0f}));
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), Object("Canvas/Volume"));

    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->SetValue(10); // unchanged: no event
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(SliderWidget, PositionsTheElementsThatDrawItsFillAndHandle) {
    GameObject* fill = GameObject::Create("Fill", Object("Canvas/Volume"));
    UIRect* fillRect = fill->AddComponent<UIRect>();
    fillRect->anchorMin = {0, 0};
    fillRect->offsetMin = {0, 0};
    GameObject* handle = GameObject::Create("Handle", Object("Canvas/Volume"));
    UIRect* handleRect = handle->AddComponent<UIRect>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->SetValue(2.5f);
    Rect track = Get<UIRect>("Canvas/Volume")->CanvasRect();
    EXPECT_FLOAT_EQ(fillRect->CanvasRect().width, track.width * 0.25f);
    EXPECT_FLOAT_EQ(handleRect->CanvasRect().Center().x, track.x + track.width * 0.25f);
}

TEST_F(Widgets, AToggleFlipsOnClickAndSubmitAndShowsItsMark) {
    Object("Menu")->SetActive(false);
    Toggle* toggle = Get<Toggle>("Canvas/AutoFire");
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool v) { values.push_back(v); });
    EXPECT_FALSE(Get<Image>("Canvas/AutoFire/Check")->enabled());
    MouseDown({270, 330});
    MouseUp({270, 330}); // over the mark, which takes no hits: the toggle still gets the click
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(Get<Image>("Canvas/AutoFire/Check")->enabled());
    Frame([](Input& in) { in.SetKey(Key::Return, true); }); // the click focused it
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Get<Image>("Canvas/AutoFire/Check")->enabled());
}

TEST_F(Widgets, AListScrollsByWheelAndDragWithinItsBounds) {
    ScrollArea* list = Get<ScrollArea>("Menu/List");
    UIRect* content = Get<UIRect>("Menu/List/Content");
    float top = content->CanvasRect().yMax();
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    Frame([](Input& in) {
        in.SetMousePosition({270, 480});
        in.AddMouseWheel({0, -1});
    });
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), top + 90);
    Frame([](Input& in) { in.AddMouseWheel({0, 3}); }); // past the start: held at the top
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), top);
    list->ScrollBy(5000); // 1000 units of content in a 400-unit view travel 600 at most
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), top + 600);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    list->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), top + 300);
}

TEST_F(Widgets, DraggingAButtonInAListScrollsTheListAndCallsOffTheClick) {
    int firstClicks = 0;
    Get<Button>("Menu/List/Content/First")->AddListener([&] { ++firstClicks; });
    UIRect* content = Get<UIRect>("Menu/List/Content");
    float top = content->CanvasRect().yMax();
    MouseDown({270, 560}); // on First, at the top of the view
    MouseMove({270, 566}); // under the drag threshold: still a press
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), top);
    MouseMove({270, 610}); // 50 pixels up: 100 units of scroll
    MouseUp({270, 610});
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), top + 100);
    EXPECT_EQ(firstClicks, 0);
    EXPECT_NE(Get<Button>("Menu/List/Content/First")->CurrentState(), Selectable::State::Pressed);

    MouseDown({270, 570}); // a plain tap on First (now at 555..630, cut at the view's top 580) clicks
    MouseUp({270, 570});
    EXPECT_EQ(firstClicks, 1);
}

TEST_F(Widgets, WhatTheListCutsOffTakesNoPointer) {
    // Last lies at 850..1000 units below the content's top, outside the 400-unit view until scrolled.
    Rect last = Get<UIRect>("Menu/List/Content/Last")->ScreenRect();
    Vector2 centre = last.Center();
    EXPECT_NE(Canvas::Raycast(centre), Object("Menu/List/Content/Last"));
    Get<ScrollArea>("Menu/List")->SetVerticalNormalizedPosition(0);
    centre = Get<UIRect>("Menu/List/Content/Last")->ScreenRect().Center();
    EXPECT_EQ(Canvas::Raycast(centre), Object("Menu/List/Content/Last"));
}

// Six rows in a list that shows two and a half, and a button under the list: the keys walk down every row,
// each scrolled into view as it takes focus, then on to the button, and back up the same way.
using ListFocus = Testing::UiTest;

TEST_F(ListFocus, FocusMovedIntoACutOffPartOfAListScrollsItIntoView) {
    std::string rows;
    for (int i = 0; i < 6; ++i)
        rows += std::string(i ? "," : "") + R"({ "name": "Row )" + std::to_string(i + 1) +
                R"(", "components": [ { "type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                   "pivot": [0.5, 1], "position": [0, )" +
                std::to_string(-160 * i) +
                R"(], "size": [500, 150] }, { "type": "Image" }, { "type": "Button" } ] })";
    Testing::BuildScene(R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
        { "name": "List", "components": [ { "type": "UIRect", "position": [0, 300], "size": [600, 400] },
            { "type": "ScrollArea", "content": { "object": "Canvas/List/Content", "component": "UIRect" } } ],
          "children": [ { "name": "Content", "components": [ { "type": "UIRect", "anchorMin": [0, 1],
              "anchorMax": [1, 1], "pivot": [0.5, 1], "offsetMin": [0, -950], "offsetMax": [0, 0] } ],
            "children": [ )" +
                        rows + R"( ] } ] },
        { "name": "Back", "components": [ { "type": "UIRect", "position": [0, -300], "size": [600, 150] },
            { "type": "Image" }, { "type": "Button" } ] } ] },
      { "name": "EventSystem", "components": [ { "type": "EventSystem",
          "firstSelected": { "object": "Canvas/List/Content/Row 1" } } ] } ] })");
    Frame();
    EventSystem* events = EventSystem::Current();
    const Rect view = Get<UIRect>("Canvas/List")->ScreenRect();
    auto focused = [&] { return events->currentSelectedGameObject()->Name(); };
    auto shown = [&] {
        Rect r = events->currentSelectedGameObject()->GetComponent<UIRect>()->ScreenRect();
        return r.yMin() >= view.yMin() - 0.01f && r.yMax() <= view.yMax() + 0.01f;
    };
    ASSERT_EQ(focused(), "Row 1");
    std::vector<std::string> visited;
    for (int i = 0; i < 6; ++i) {
        Tap(Key::Down);
        visited.push_back(focused());
        if (focused() != "Back") {
            EXPECT_TRUE(shown()) << focused();
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Row 2", "Row 3", "Row 4", "Row 5", "Row 6", "Back"}));
    EXPECT_FLOAT_EQ(Get<ScrollArea>("Canvas/List")->verticalNormalizedPosition(), 0);
    visited.clear();
    for (int i = 0; i < 6; ++i) {
        Tap(Key::Up);
        visited.push_back(focused());
        EXPECT_TRUE(shown()) << focused();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Row 6", "Row 5", "Row 4", "Row 3", "Row 2", "Row 1"}));
    EXPECT_FLOAT_EQ(Get<ScrollArea>("Canvas/List")->verticalNormalizedPosition(), 1);

    // Scrolled by hand, the list stays where it was put while focus stays put.
    Get<ScrollArea>("Canvas/List")->SetVerticalNormalizedPosition(0);
    Frame();
    EXPECT_FLOAT_EQ(Get<ScrollArea>("Canvas/List")->verticalNormalizedPosition(), 0);
}

} // namespace
