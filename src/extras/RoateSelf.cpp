#include "extras/RoateSelf.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/Tween.h"
#include "platform/scene/GameObject.h"

namespace Quilla {

ENGINE_REGISTER_COMPONENT(RoateSelf);

void RoateSelf::Reflect(Engine::Fields& f) {
    f.Field("xArc", xArc);
    f.Field("yArc", yArc);
    f.Field("zArc", zArc);
    f.Field("rotateDuration", rotateDuration);
}

void RoateSelf::OnEnable() {
    StartRoutine(Turn());
}

Engine::Routine RoateSelf::Turn() {
    // One tween at a time: a tween started every frame would pile up and spin the faster the higher the
    // frame rate.
    if (rotateDuration <= 0) co_return;
    for (;;) {
        StartRoutine(Engine::Tween::RotateBy(&gameObject(), zArc, rotateDuration));
        co_await Engine::WaitForSeconds(rotateDuration);
    }
}

} // namespace Quilla
