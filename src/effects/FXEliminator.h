// Removes its effect after `waitTime` seconds of game time from each activation: back to the effect pool,
// or destroyed. Whoever shows an effect only spawns it; the effect takes care of going away.
//
// The return countdown is a routine of this component, so deactivating the effect by other means cancels
// it (a pooled copy must not be returned twice); a scheduled destruction still takes place. Effects set to
// Despawn in a scene without an effect pool are destroyed instead, after the same time.
#pragma once
#include "platform/scene/Component.h"

#include <span>

namespace Orvane {

enum class EliminationOption { Despawn = 0, Destroy = 1 };
std::span<const char* const> EnumNames(EliminationOption);

class FXEliminator : public Engine::Component {
    ENGINE_COMPONENT(FXEliminator)
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Eliminate();

    EliminationOption eliminationOption = EliminationOption::Despawn;
    float waitTime = 1.0f;
    bool isParentedToTreadmill = false;

protected:
    virtual Engine::Routine DespawnAfterPlay();
    virtual void DestroyAfterPlay();
};

} // namespace Orvane
