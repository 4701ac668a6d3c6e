/*
 * Records an object's recent positions in a ring and draws them as stretched, rotated sprites.
 * LateUpdate samples the position against the component's own clock, while DrawAll walks one
 * shared list of enabled trails and adds a sprite between neighbouring points. Enabling and
 * disabling maintain that list, and each trail remembers its index there so it can leave without a
 * search.
 */
#include "platform/fx/TrailRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer);

namespace {
std::vector<TrailRenderer*>& enabledTrails() {
    // Never deleted, so the list still exists if a trail is destroyed during static teardown.
    static std::vector<TrailRenderer*>* list = new std::vector<TrailRenderer*>;
    return *list;
}
} // namespace

TrailRenderer::~TrailRenderer() {
    // A trail destroyed while enabled must leave the list, or DrawAll would follow a dangling
    // pointer.
    OnDisable();
}

void TrailRenderer::Reflect(Fields& f) {
    f.Field("time", time);
    f.Field("width", width);
    f.Field("sprite", sprite);
    f.Field("color", color);
    f.Field("additive", additive);
    f.Field("sortingOrder", sortingOrder);
    if (f.Loading() && !sprite.empty() && !Graphics::LoadSprite(sprite))
        f.Fail("cannot load the sprite '" + sprite + "'");
}

void TrailRenderer::OnEnable() {
    if (registryIndex < 0) {
        registryIndex = int(enabledTrails().size());
        enabledTrails().push_back(this);
    }
}

void TrailRenderer::OnDisable() {
    if (registryIndex < 0) return;
    auto& list = enabledTrails();
    std::size_t i = std::size_t(registryIndex);
    // The last trail moves into the freed place, so list order is not kept. The own index is reset
    // last because this trail may itself be the last entry.
    list[i] = list.back();
    list[i]->registryIndex = int(i);
    list.pop_back();
    registryIndex = -1;
}

void TrailRenderer::Clear() {
    head = -1;
    count = 0;
}

Vector2 TrailRenderer::Point(int k) const {
    // Adding Capacity keeps the operand from going negative: head 1 and k 3 give slot 30. k must
    // be below count.
    return points[(head - k + Capacity) % Capacity];
}

void TrailRenderer::LateUpdate() {
    clock += Time::deltaTime();
    // Points older than the trail's time fall off the tail.
    while (count > 0 && clock - stamps[(head - count + 1 + Capacity) % Capacity] > time)
        --count;
    const Vector2 p = transform().position().xy();
    // 32 points have 31 gaps, so a time of 0.3 s makes a point due about every 0.0097 s.
    const float spacing = time / float(Capacity - 1);
    if (count > 0 && clock - stamps[head] < spacing) {
        points[head] = p; // the newest point rides with the object until the next one is due
        return;
    }
    head = (head + 1) % Capacity;
    points[head] = p;
    stamps[head] = clock;
    if (count < Capacity) ++count;
}

void TrailRenderer::DrawAll(Render::DrawList& list) {
    for (TrailRenderer* t : enabledTrails()) {
        if (t->count < 2 || t->sprite.empty()) continue;
        const Render::Sprite* s = Graphics::LoadSprite(t->sprite);
        if (!s) continue;
        const Rect local = s->LocalBounds();
        const float tw = std::max(local.width, 1e-6f), th = std::max(local.height, 1e-6f);
        Render::SpriteDraw d;
        d.sprite = s;
        d.tint = t->color;
        d.additive = t->additive;
        d.order = t->sortingOrder;
        d.depth = t->transform().position().z;
        Vector2 a = t->Point(0);
        for (int k = 1; k < t->count; ++k) {
            const Vector2 b = t->Point(k);
            const Vector2 seg = a - b;
            const float len = seg.Magnitude();
            // With 4 points, the three segments get 3/4, 1/2 and 1/4 of the width.
            const float w = t->width * (1 - float(k) / float(t->count));
            if (len > 1e-5f && w > 0) {
                d.position = (a + b) * 0.5f;
                d.rotation = std::atan2(seg.y, seg.x) * Rad2Deg;
                d.scale = {len / tw, w / th};
                list.Add(d);
            }
            a = b;
        }
    }
}

} // namespace Engine
