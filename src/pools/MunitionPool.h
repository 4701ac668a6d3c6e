// The shared part of the two munition pools. Neither is given a list: each walks the weapons of its side,
// pools every distinct munition template once under the template's name, and records the damage of its
// hit, fixed at pooling time, for the agents' lookup. The sides differ only in their munitions' layer, the
// name of their pool's object and how they find their weapons.
#pragma once
#include "pools/PoolBase.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane {

class WeaponMunition;

class MunitionPool : public PoolBase {
public:
    void Awake() override;
    void Pool() override;
    int Layer() const override { return layer; }
    void CreateHierarchy() override { MakePoolHierarchy(hierarchyName); }

    // Also takes munitions by pointer, as the agents and the despawning field hand them over.
    using PoolBase::Despawn;
    void Despawn(Engine::GameObject* object) {
        if (object) Despawn(*object);
    }

    const std::unordered_map<std::string, float>& MunitionDamageByName() const {
        return munitionDamageByName;
    }
    // The recorded damage, or 0 (logged) for a name never pooled.
    virtual float GetDamage(const std::string& munitionName) const;
    const std::vector<WeaponMunition*>& WeaponsMunition() const { return weaponsMunition; }
    // Records a munition's damage under its name (filling does this for every template it pools).
    void IndexDamage(const std::string& munitionName, float munitionDamage);

protected:
    MunitionPool(int munitionLayer, const char* poolHierarchyName)
        : layer(munitionLayer), hierarchyName(poolHierarchyName) {}

    virtual bool CanListWeapons() const = 0;
    virtual void ListWeapons() = 0;
    virtual void GoThroughWeaponsLists() = 0;
    void CreateAndIndexMunition(const Engine::PrefabRef& munition);

    // Only read while pooling, at start-up.
    std::vector<WeaponMunition*> weaponsMunition;

private:
    int layer;
    const char* hierarchyName;
    std::unordered_map<std::string, float> munitionDamageByName;
};

} // namespace Orvane
