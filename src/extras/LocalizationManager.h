// Brings the interface to the designer's default language at start: when the current language differs,
// it steps to the next one.
#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace Quillon {

class LocalizationManager : public Engine::Component {
    ENGINE_COMPONENT(LocalizationManager)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

    std::string DefaultLanguage = "English";
};

} // namespace Quillon
