/*
 * Places the backdrop from total game time instead of adding a step each frame, so rounding errors
 * do not build up. Each Update offsets from the position recorded in Start.
 */
#include "extras/Done_BGScroller.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Quilla {

ENGINE_REGISTER_COMPONENT(Done_BGScroller);

void Done_BGScroller::Reflect(Engine::Fields& f) {
    f.Field("scrollSpeed", scrollSpeed);
    f.Field("tileWidth", tileWidth);
}

void Done_BGScroller::Start() {
    startPosition = transform().position();
}

void Done_BGScroller::Update() {
    // A tile width of 0 would divide by zero; such a backdrop simply stays put.
    if (tileWidth <= 0) return;
    const double travelled = Engine::Time::time() * scrollSpeed;
    double offset = std::fmod(travelled, static_cast<double>(tileWidth));
    // fmod keeps the sign of the distance: at speed -1 and width 10, time 3 gives -3, which
    // becomes 7.
    if (offset < 0) offset += tileWidth;
    Engine::Vector3 p = startPosition;
    p.x -= static_cast<float>(offset);
    transform().SetPosition(p);
}

} // namespace Quilla
