/*
 * Keeps one signed frame index and walks it a step at a time toward the side the mover is heading,
 * or back to 0. Update is the clock: when a step is due, UpdateIndex changes the index and
 * ShowFrame turns it into a sprite. The level's orientation selects which pair of sequences both
 * of them use, so the index stays within the lists that ShowFrame reads.
 */
#include "movement/GradualSpriteSwapper.h"

#include "level/Level.h"
#include "movement/FlippableSprite.h"
#include "movement/Mover.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(GradualSpriteSwapper);

void GradualSpriteSwapper::Reflect(Engine::Fields& f) {
    SpriteSwapperByDirection::Reflect(f);
    f.Field("timeBetweenFrames", timeBetweenFrames);
    ReflectSprites(f, "leftFrames", leftFrames);
    ReflectSprites(f, "rightFrames", rightFrames);
    ReflectSprites(f, "upFrames", upFrames);
    ReflectSprites(f, "downFrames", downFrames);
}

void GradualSpriteSwapper::Awake() {
    SpriteSwapperByDirection::Awake();
    // An empty list has no hole: a side without frames is allowed and simply never leans, while a
    // null entry between frames counts as missing.
    auto hasHole = [](const std::vector<const Engine::Render::Sprite*>& frames) {
        return std::find(frames.begin(), frames.end(), nullptr) != frames.end();
    };
    if (Level::IsVertical())
        isMissingFrames = hasHole(leftFrames) || hasHole(rightFrames);
    else if (Level::IsHorizontal())
        isMissingFrames = hasHole(upFrames) || hasHole(downFrames);
    if (isMissingFrames) {
        Engine::Log::Write(
            "GradualSpriteSwapper: Some of your sprites in a gradual sprite swapper component are "
            "messing.");
        // Turns off both Update and OnEnable, so no null frame from a sequence is ever shown.
        canSwapSprite = false;
    }
}

void GradualSpriteSwapper::OnEnable() {
    // At index 0 there is no lean to undo, so the sprite and the timer are left alone.
    if (!canSwapSprite || currentFrameIndex == 0) return;
    currentFrameIndex = 0;
    frameSwapCounter = 0;
    ShowFrame();
}

void GradualSpriteSwapper::Update() {
    if (!canSwapSprite) return;
    const double now = Engine::Time::time();
    // frameSwapCounter holds the time when the next step is due. It starts at 0, so the first step
    // need not wait, and a long frame still gives one step, not several.
    if (now < frameSwapCounter) return;
    UpdateIndex();
    ShowFrame();
    frameSwapCounter = now + timeBetweenFrames;
}

void GradualSpriteSwapper::UpdateIndex() {
    const Mover* m = mover.Get();
    if (!m) return;
    int towards = 0; // +1 toward the positive sequence, -1 toward the negative one, 0 back to idle
    int positive = 0, negative = 0;
    if (Level::IsVertical()) {
        HorizontalDirection d = m->CurrentHorizontalDirection();
        towards = d == HorizontalDirection::Right ? 1 : d == HorizontalDirection::Left ? -1 : 0;
        positive = static_cast<int>(rightFrames.size());
        negative = static_cast<int>(leftFrames.size());
    } else if (Level::IsHorizontal()) {
        VerticalDirection d = m->CurrentVerticalDirection();
        towards = d == VerticalDirection::Up ? 1 : d == VerticalDirection::Down ? -1 : 0;
        positive = static_cast<int>(upFrames.size());
        negative = static_cast<int>(downFrames.size());
    } else {
        return;
    }
    // With three frames on the positive side, holding that direction gives 1, 2, 3 and then stays
    // at 3; letting go gives 2, 1, 0. Reversing from 2 passes through 1 and 0 before -1, so the
    // ship levels out before it leans the other way.
    if (towards > 0) {
        if (currentFrameIndex < positive) ++currentFrameIndex;
    } else if (towards < 0) {
        if (currentFrameIndex > -negative) --currentFrameIndex;
    } else if (currentFrameIndex != 0) {
        currentFrameIndex += currentFrameIndex > 0 ? -1 : 1;
    }
}

void GradualSpriteSwapper::ShowFrame() {
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    const bool vertical = Level::IsVertical();
    const Engine::Render::Sprite* shown = idleSprite;
    // Index 0 is the idle sprite, so list positions are one less than the distance from idle:
    // index 2 shows entry 1 of the positive list, index -1 entry 0 of the negative one.
    if (currentFrameIndex > 0)
        shown = (vertical ? rightFrames : upFrames)[static_cast<std::size_t>(currentFrameIndex - 1)];
    else if (currentFrameIndex < 0)
        shown = (vertical ? leftFrames : downFrames)[static_cast<std::size_t>(-currentFrameIndex - 1)];
    renderer->ShowSprite(shown);
}

} // namespace Orvane
