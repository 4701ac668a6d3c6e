/*
 * Exposes a component's text label as a reflected field and compares it exactly; an object without
 * the component matches no name.
 */
#include "platform/scene/Tag.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Tag);

void Tag::Reflect(Fields& f) {
    f.Field("tag", tag);
}

bool Tag::CompareTag(const GameObject& object, std::string_view name) {
    const Tag* t = object.GetComponent<Tag>();
    return t && t->tag == name;
}

} // namespace Engine
