/*
 * Stores sprites in content as paths: saving writes each sprite's path, loading turns paths back
 * into sprite pointers. Single sprites and lists share Resolve, which reports a failed load on the
 * field it is given.
 */
#include "movement/FlippableSprite.h"

#include "platform/content/Fields.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace Orvane {

namespace {
// An empty path means no sprite and isn't an error; only a named sprite that can't be loaded
// fails.
const Engine::Render::Sprite* Resolve(Engine::Fields& f, const std::string& path) {
    if (path.empty()) return nullptr;
    const Engine::Render::Sprite* s = Engine::Graphics::LoadSprite(path);
    if (!s) f.Fail("cannot load the sprite '" + path + "'");
    return s;
}
} // namespace

void ReflectSprite(Engine::Fields& f, const char* name, const Engine::Render::Sprite*& sprite) {
    std::string path = sprite ? sprite->Path() : std::string();
    if (!f.Loading()) {
        f.Field(name, path);
        return;
    }
    const nlohmann::json* node = f.Find(name);
    // A missing key keeps the sprite already set, whereas a key with an empty path clears it.
    if (!node) return;
    f.Field(name, path);
    Engine::Fields sub = f.Child(*node, name);
    sprite = Resolve(sub, path);
}

void ReflectSprites(Engine::Fields& f, const char* name,
                    std::vector<const Engine::Render::Sprite*>& sprites) {
    std::vector<std::string> paths;
    if (!f.Loading()) {
        for (const Engine::Render::Sprite* s : sprites)
            paths.push_back(s ? s->Path() : std::string());
        f.Field(name, paths);
        return;
    }
    const nlohmann::json* node = f.Find(name);
    if (!node) return;
    f.Field(name, paths);
    Engine::Fields list = f.Child(*node, name);
    // Cleared only once the key is known to exist, so a loaded list replaces the old one instead
    // of extending it.
    sprites.clear();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The child field carries the index, so a failure points at the entry concerned. Empty
        // entries stay as null, keeping positions in step with the content.
        Engine::Fields item = list.Child((*node)[i], std::to_string(i));
        sprites.push_back(Resolve(item, paths[i]));
    }
}

void FlippableSprite::Reflect(Engine::Fields& f) {
    ReflectSprite(f, "sprite", sprite);
    f.Field("isFlippedVertically", isFlippedVertically);
    f.Field("isFlippedHorizontally", isFlippedHorizontally);
}

} // namespace Orvane
