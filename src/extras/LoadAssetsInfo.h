// Lists the game's asset credits ("AssetsInfo" text resource), one text line per line of the resource,
// made from a line template under the scroll content.
#pragma once
#include "platform/content/Assets.h"
#include "platform/scene/Component.h"

#include <string>

namespace Quillon {

class LoadAssetsInfo : public Engine::Component {
    ENGINE_COMPONENT(LoadAssetsInfo)
public:
    static constexpr const char* ResourcePath = "AssetsInfo";

    void Reflect(Engine::Fields& f) override;
    void Start() override;
    const std::string& LoadedText() const { return loadedText; }

private:
    std::string loadedText;
    Engine::Ref<Engine::GameObject> scrollContent;
    Engine::PrefabRef lineTemplate;
};

} // namespace Quillon
