// The pool of the player's bullets and missiles: every stage of every munition weapon of the player's ship.
#pragma once
#include "pools/MunitionPool.h"

namespace Orvane {

class Player;

class MunitionPoolPlayer : public MunitionPool {
    ENGINE_COMPONENT(MunitionPoolPlayer)
public:
    static constexpr const char* HierarchyName = "----- Pooled Player Munition -----";
    // The scene's pool, or null when the scene has none.
    static MunitionPoolPlayer* Instance() { return instance.Get(); }

    MunitionPoolPlayer();
    void Awake() override;

protected:
    bool CanListWeapons() const override;
    void ListWeapons() override;
    void GoThroughWeaponsLists() override;

private:
    static inline Engine::Ref<MunitionPoolPlayer> instance;
    Engine::Ref<Player> player;
};

} // namespace Orvane
