// Drawing services shared by the scene's components: the sprite library and the size of the screen.
//
// Screen positions that game code sees (touches, pointer, Camera::ScreenToWorldPoint) are in pixels with the
// origin at the bottom-left and y up, like the input service; the renderer's own draw commands use top-left.
#pragma once
#include "platform/render/SpriteLibrary.h"

namespace Engine::Graphics {

// Sprites by content path, from the current content root.
Render::SpriteLibrary& Sprites();
const Render::Sprite* LoadSprite(std::string_view contentPath);

// The size of what the game draws into: the window's pixels, or the headless target (a phone's portrait
// screen by default).
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);
constexpr int DefaultHeadlessWidth = 540;
constexpr int DefaultHeadlessHeight = 960;

} // namespace Engine::Graphics
