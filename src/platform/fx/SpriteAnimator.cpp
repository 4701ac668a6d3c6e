/*
 * Turns accumulated game time into a frame index and hands the matching sprite path to the
 * object's SpriteRenderer. Enabling resets the time and shows the first frame, and each update
 * then advances it. Both go through Show, which ignores the frame already showing and indexes
 * outside the list.
 */
#include "platform/fx/SpriteAnimator.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(SpriteAnimator);

void SpriteAnimator::Reflect(Fields& f) {
    f.Field("frames", frames);
    f.Field("frameRate", frameRate);
    f.Field("loop", loop);
    if (!f.Loading()) return;
    if (!(frameRate > 0)) f.Fail("frameRate must be above 0");
    for (const std::string& path : frames)
        if (!Graphics::LoadSprite(path)) f.Fail("cannot load the sprite '" + path + "'");
}

float SpriteAnimator::ClipLength() const {
    return frameRate > 0 ? float(frames.size()) / frameRate : 0;
}

void SpriteAnimator::OnEnable() {
    elapsed = 0;
    // -1 equals no valid index, so Show(0) gets past its equality test.
    frame = -1;
    Show(0);
}

void SpriteAnimator::Update() {
    if (frames.empty() || !(frameRate > 0)) return;
    elapsed += Time::deltaTime();
    int index = int(elapsed * frameRate);
    const int n = int(frames.size());
    // With 4 frames, index 5 becomes 1 when looping and stays on 3 otherwise.
    index = loop ? index % n : (index < n ? index : n - 1);
    Show(index);
}

void SpriteAnimator::Show(int index) {
    if (index == frame || index < 0 || index >= int(frames.size())) return;
    frame = index;
    if (SpriteRenderer* r = GetComponent<SpriteRenderer>()) r->SetSprite(frames[std::size_t(index)]);
}

} // namespace Engine
