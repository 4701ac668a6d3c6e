// A single line of text inside its element's rectangle, sized in canvas units so it scales with the canvas.
#pragma once
#include "platform/base/Math.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Theme.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

namespace Render {
std::span<const char* const> EnumNames(TextAlign);
std::span<const char* const> EnumNames(VerticalAlign);
} // namespace Render

class Text : public Component {
    ENGINE_COMPONENT(Text)
public:
    void Reflect(Fields& f) override;

    const std::string& text() const { return value; }
    // Keeps the string's memory, so a score written every frame does not allocate.
    void SetText(std::string_view text) { value.assign(text); }

    float fontSize = UI::Theme::BodySize;
    Color color = UI::Theme::TextPrimary;
    bool bold = false;
    Render::TextAlign alignment = Render::TextAlign::Center;
    Render::VerticalAlign verticalAlignment = Render::VerticalAlign::Middle;
    bool raycastTarget = false;

    // Multiplied into the colour by the widget that owns this text (greyed when disabled).
    Color stateTint = Color::White();

private:
    std::string value;
};

} // namespace Engine
