// The pool of the enemies' bullets and missiles: the one stage of every munition weapon of every enemy
// template the enemy pool indexed.
#pragma once
#include "pools/MunitionPool.h"

namespace Orvane {

class MunitionPoolEnemy : public MunitionPool {
    ENGINE_COMPONENT(MunitionPoolEnemy)
public:
    static constexpr const char* HierarchyName = "----- Pooled Enemies Munition -----";
    // The scene's pool, or null when the scene has none.
    static MunitionPoolEnemy* Instance() { return instance.Get(); }

    MunitionPoolEnemy();
    void Awake() override;

protected:
    bool CanListWeapons() const override;
    void ListWeapons() override;
    void GoThroughWeaponsLists() override;

private:
    static inline Engine::Ref<MunitionPoolEnemy> instance;
};

} // namespace Orvane
