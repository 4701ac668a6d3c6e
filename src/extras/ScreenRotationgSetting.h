// Lets a scene turn with the device between the landscape orientations only.
#pragma once
#include "platform/scene/Component.h"

namespace Quillon {

class ScreenRotationgSetting : public Engine::Component {
    ENGINE_COMPONENT(ScreenRotationgSetting)
public:
    void Start() override;
};

} // namespace Quillon
