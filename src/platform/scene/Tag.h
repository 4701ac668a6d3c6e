// A designer's label on an object ("PlayerBullet"), for contact handlers that care what touched them
// rather than which pool it belongs to. An object without a Tag has no tag.
#pragma once
#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine {

class Tag : public Component {
    ENGINE_COMPONENT(Tag)
public:
    void Reflect(Fields& f) override;

    std::string tag;

    // True when the object carries a Tag component of this name.
    static bool CompareTag(const GameObject& object, std::string_view name);
};

} // namespace Engine
