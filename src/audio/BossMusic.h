// The boss theme: while a boss is in play the level's music track plays it instead of the level music,
// which comes back once the boss is gone.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <string>

namespace Orvane {

class Boss;

class BossMusic : public Engine::Component {
    ENGINE_COMPONENT(BossMusic)
public:
    void Reflect(Engine::Fields& f) override;
    void LateUpdate() override;

    bool IsPlayingBossMusic() const { return isPlayingBossMusic; }

private:
    void Switch(const Engine::AudioClipRef& clip);

    std::string bossMusicPath;
    Engine::AudioClipRef bossMusic;
    Engine::AudioClipRef levelMusic;
    Engine::Ref<Boss> shownBoss;
    bool isPlayingBossMusic = false;
};

} // namespace Orvane
