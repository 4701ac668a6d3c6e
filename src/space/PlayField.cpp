#include "space/PlayField.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayField);

void PlayField::Reflect(Engine::Fields& f) {
    f.Field("boundary", boundary);
}

void PlayField::Awake() {
    instance = this;
}

} // namespace Orvane
