// The level's music on the presentation layer's music track: the main theme from the start, paused by the
// pause button and resumed by the resume and close buttons.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {
class Button;
}

namespace Quillon {

class BackgroundMusicManager : public Engine::Component {
    ENGINE_COMPONENT(BackgroundMusicManager)
public:
    static constexpr float MusicVolume = 0.8f;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Start() override;

    void PauseMusic();
    void ResumeMusic();
    void FreeSound(int id);
    int MainBgmId() const { return mainBgmId; }
    int BossBgmId() const { return bossBgmId; }

private:
    std::string mainBgmPath, bossBgmPath;
    Engine::AudioClipRef mainBgm, bossBgm;
    Engine::Ref<Engine::Button> pauseBtn, resumeBtn, closeBtn;
    int mainBgmId = 1101;
    int bossBgmId = 1102;
};

} // namespace Quillon
