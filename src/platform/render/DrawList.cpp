/*
 * Collects a frame in three buffers: world sprites, interface commands, and one string holding the
 * characters of the text commands. Each interface method starts from a default command, sets the
 * fields its kind uses and appends it, so call order is kept. Nothing is sorted or drawn here.
 */
#include "platform/render/DrawList.h"

namespace Engine::Render {

// The interface commands and the text go together, since text commands index into text_. The
// camera and both colours carry over.
void DrawList::Clear() {
    sprites_.clear();
    interface_.clear();
    text_.clear();
}

void DrawList::Add(const SpriteDraw& draw) {
    if (draw.sprite) sprites_.push_back(draw);
}

void DrawList::FillRoundedRect(Rect screen, float radius, Color color) {
    InterfaceCommand c;
    c.kind = InterfaceKind::FillRoundedRect;
    c.rect = screen;
    c.radius = radius;
    c.color = color;
    interface_.push_back(c);
}

void DrawList::OutlineRoundedRect(Rect screen, float radius, float thickness, Color color) {
    InterfaceCommand c;
    c.kind = InterfaceKind::OutlineRoundedRect;
    c.rect = screen;
    c.radius = radius;
    c.thickness = thickness;
    c.color = color;
    interface_.push_back(c);
}

void DrawList::Image(const Sprite* sprite, Rect screen, Color tint) {
    if (!sprite) return;
    InterfaceCommand c;
    c.kind = InterfaceKind::Image;
    c.rect = screen;
    c.sprite = sprite;
    c.color = tint;
    interface_.push_back(c);
}

void DrawList::Text(std::string_view text, Rect screen, float pixelSize, Color color, bool bold,
                    TextAlign align, VerticalAlign verticalAlign) {
    if (text.empty() || pixelSize <= 0) return;
    InterfaceCommand c;
    c.kind = InterfaceKind::Text;
    c.rect = screen;
    c.color = color;
    // Taken before the append, so it marks where this text will start: with 5 characters stored,
    // "Hi" gets offset 5 and length 2. Offsets survive a reallocation of text_, which pointers
    // would not.
    c.textOffset = static_cast<std::uint32_t>(text_.size());
    c.textLength = static_cast<std::uint32_t>(text.size());
    c.textSize = pixelSize;
    c.bold = bold;
    c.align = align;
    c.verticalAlign = verticalAlign;
    text_.append(text);
    interface_.push_back(c);
}

void DrawList::PushClip(Rect screen) {
    InterfaceCommand c;
    c.kind = InterfaceKind::PushClip;
    c.rect = screen;
    interface_.push_back(c);
}

void DrawList::PopClip() {
    InterfaceCommand c;
    c.kind = InterfaceKind::PopClip;
    interface_.push_back(c);
}

} // namespace Engine::Render
