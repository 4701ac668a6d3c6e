/*
 * Keeps a list of the enabled sprite renderers and turns it into one frame's draw entries.
 * OnEnable and OnDisable put a renderer in the list and take it out; registryIndex holds its place
 * there, or -1 while it is out. The sprite pointer is looked up from the path when Bounds or
 * DrawAll first needs it, unless ShowSprite has supplied one directly.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

namespace {
std::vector<SpriteRenderer*>& enabledRenderers() {
    // Allocated once and not deleted, so a renderer destroyed during exit can still take itself
    // out of the list.
    static std::vector<SpriteRenderer*>* list = new std::vector<SpriteRenderer*>;
    return *list;
}
std::size_t liveRenderers = 0;
} // namespace

SpriteRenderer::SpriteRenderer() {
    // Any renderer that exists may be enabled at once, so the list makes room as renderers are made (with
    // their objects, at load and pool fill): enabling one in play never grows it.
    auto& list = enabledRenderers();
    ++liveRenderers;
    // Doubling keeps regrowth rare: with room for 4, the fifth renderer asks for max(5, 8) = 8
    // places.
    if (list.capacity() < liveRenderers) list.reserve(std::max(liveRenderers, list.capacity() * 2));
}

SpriteRenderer::~SpriteRenderer() {
    // A renderer still listed must leave here, or DrawAll would follow a dangling pointer; one
    // already disabled returns at once.
    OnDisable();
    --liveRenderers;
}

void SpriteRenderer::Reflect(Fields& f) {
    f.Field("sprite", spritePath);
    f.Field("color", color);
    f.Field("flipX", flipX);
    f.Field("flipY", flipY);
    f.Field("sortingOrder", sortingOrder);
    if (f.Loading() && !spritePath.empty() && !Graphics::LoadSprite(spritePath))
        f.Fail("cannot load the sprite '" + spritePath + "'");
}

void SpriteRenderer::OnEnable() {
    if (registryIndex >= 0) return;
    registryIndex = static_cast<int>(enabledRenderers().size());
    enabledRenderers().push_back(this);
}

void SpriteRenderer::OnDisable() {
    if (registryIndex < 0) return;
    auto& list = enabledRenderers();
    std::size_t i = static_cast<std::size_t>(registryIndex);
    // The last renderer fills the gap, which changes the list's order: removing A from A, B, C
    // leaves C, B. When this renderer is itself the last, it is written onto itself, so
    // registryIndex may become -1 only afterwards.
    list[i] = list.back();
    list[i]->registryIndex = static_cast<int>(i);
    list.pop_back();
    registryIndex = -1;
}

void SpriteRenderer::SetSprite(const std::string& contentPath) {
    spritePath = contentPath;
    resolved = false;
    isShowingLoadedSprite = false;
}

void SpriteRenderer::ShowSprite(const Render::Sprite* shown) {
    sprite = shown;
    resolved = true;
    isShowingLoadedSprite = true;
}

const std::string& SpriteRenderer::SpritePath() const {
    static const std::string none;
    if (!isShowingLoadedSprite) return spritePath;
    return sprite ? sprite->Path() : none;
}

const Render::Sprite* SpriteRenderer::GetSprite() const {
    // A null result is remembered too, so a path that did not load is not tried again every frame;
    // SetSprite clears the flag.
    if (!resolved) {
        sprite = spritePath.empty() ? nullptr : Graphics::LoadSprite(spritePath);
        resolved = true;
    }
    return sprite;
}

Rect SpriteRenderer::Bounds() const {
    const Render::Sprite* s = GetSprite();
    if (!s) return {};
    Vector3 p = transform().position();
    Vector3 scale = transform().lossyScale();
    Vector2 tilt = transform().TiltScale();
    return s->WorldBounds(p.xy(), transform().rotation(), {scale.x * tilt.x, scale.y * tilt.y});
}

void SpriteRenderer::DrawAll(Render::DrawList& list) {
    for (SpriteRenderer* r : enabledRenderers()) {
        const Render::Sprite* s = r->GetSprite();
        if (!s || r->color.a <= 0) continue;
        Transform& t = r->transform();
        Vector3 p = t.position();
        Vector3 scale = t.lossyScale();
        Vector2 tilt = t.TiltScale();
        Render::SpriteDraw draw;
        draw.sprite = s;
        draw.position = p.xy();
        draw.rotation = t.rotation();
        // Bounds combines scale and tilt in the same way; the two must change together to keep the
        // rectangle on the drawn sprite.
        draw.scale = {scale.x * tilt.x, scale.y * tilt.y};
        draw.tint = r->color;
        draw.flipX = r->flipX;
        draw.flipY = r->flipY;
        draw.depth = p.z;
        draw.order = r->sortingOrder;
        list.Add(draw);
    }
}

} // namespace Engine
