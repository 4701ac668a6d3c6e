// An image to show with the mirroring it is shown with: one drawing serves two directions (a left turn is
// the right turn mirrored horizontally). In content: { "sprite": "sprites/x.json", "isFlippedHorizontally":
// true }; an empty or missing sprite is an empty slot.
#pragma once
#include <string>
#include <vector>

namespace Engine {
class Fields;
namespace Render {
class Sprite;
}
} // namespace Engine

namespace Orvane {

struct FlippableSprite {
    FlippableSprite() = default;
    FlippableSprite(const Engine::Render::Sprite* image, bool flippedVertically, bool flippedHorizontally)
        : sprite(image), isFlippedVertically(flippedVertically), isFlippedHorizontally(flippedHorizontally) {}
    void Reflect(Engine::Fields& f);

    const Engine::Render::Sprite* SpriteImage() const { return sprite; }
    bool IsFlippedVertically() const { return isFlippedVertically; }
    bool IsFlippedHorizontally() const { return isFlippedHorizontally; }

    const Engine::Render::Sprite* sprite = nullptr;
    bool isFlippedVertically = false;
    bool isFlippedHorizontally = false;
};

// A sprite named by its content path in a field: loaded when the field is read (a path that cannot be loaded
// is a content error); an empty path is an empty slot (null).
void ReflectSprite(Engine::Fields& f, const char* name, const Engine::Render::Sprite*& sprite);
void ReflectSprites(Engine::Fields& f, const char* name, std::vector<const Engine::Render::Sprite*>& sprites);

} // namespace Orvane
