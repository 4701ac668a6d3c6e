/*
 * Holds one process-wide state: the sprite library, built on first use, and the screen size.
 */
#include "platform/render/Graphics.h"

#include "platform/content/Assets.h"

#include <memory>

namespace Engine::Graphics {
namespace {
struct State {
    std::unique_ptr<Render::SpriteLibrary> library;
    int width = DefaultHeadlessWidth;
    int height = DefaultHeadlessHeight;
};
State& state() {
    // Never destroyed, so other static objects can still use it while the program exits.
    static State* s = new State;
    return *s;
}
} // namespace

Render::SpriteLibrary& Sprites() {
    State& s = state();
    // A new content root (a test, --content) gets a library of its own.
    if (!s.library || s.library->ContentRoot() != Content::Root())
        s.library = std::make_unique<Render::SpriteLibrary>(Content::Root());
    return *s.library;
}

const Render::Sprite* LoadSprite(std::string_view contentPath) {
    return Sprites().Load(contentPath);
}

int ScreenWidth() {
    return state().width;
}
int ScreenHeight() {
    return state().height;
}
void SetScreenSize(int width, int height) {
    // Sizes below 1 become 1, so dividing by them stays defined.
    state().width = width > 0 ? width : 1;
    state().height = height > 0 ? height : 1;
}

} // namespace Engine::Graphics
