// Shows the credits ("CreditsList" text resource) whole in the text on the same object.
#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace Quillon {

class LoadCredits : public Engine::Component {
    ENGINE_COMPONENT(LoadCredits)
public:
    static constexpr const char* ResourcePath = "CreditsList";
    void Start() override;
    const std::string& LoadedText() const { return loadedText; }

private:
    std::string loadedText;
};

} // namespace Quillon
