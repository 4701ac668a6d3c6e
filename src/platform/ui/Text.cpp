/*
 * Loads and saves a text element's settings and supplies the names of the two alignment enums.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Text);

namespace {
constexpr const char* alignNames[] = {"Left", "Center", "Right"};
constexpr const char* verticalAlignNames[] = {"Top", "Middle", "Bottom"};
} // namespace

// The argument's value is unused; its type alone picks the overload.
std::span<const char* const> Render::EnumNames(TextAlign) {
    return alignNames;
}
std::span<const char* const> Render::EnumNames(VerticalAlign) {
    return verticalAlignNames;
}

void Text::Reflect(Fields& f) {
    f.Field("text", value);
    f.Field("fontSize", fontSize);
    f.Field("color", color);
    f.Field("bold", bold);
    f.Field("alignment", alignment);
    f.Field("verticalAlignment", verticalAlignment);
    f.Field("raycastTarget", raycastTarget);
    // Checked only while loading; code that assigns fontSize directly bypasses this.
    if (f.Loading() && fontSize <= 0) f.Fail("fontSize must be above 0");
}

} // namespace Engine
