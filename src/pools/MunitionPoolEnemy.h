// The pool of the enemies' munitions and the damage each of them deals, by munition name.
//
// For now it returns a munition by deactivating it, and its damage table comes from a designer-set list;
// pooling by weapon discovery builds on the pool base.
#pragma once
#include "platform/scene/Component.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane {

class MunitionPoolEnemy : public Engine::Component {
    ENGINE_COMPONENT(MunitionPoolEnemy)
public:
    struct MunitionDamage {
        std::string name;
        float damage = 0;
        void Reflect(Engine::Fields& f);
    };

    // The scene's pool, or null when the scene has none.
    static MunitionPoolEnemy* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    // Takes a munition out of play.
    void Despawn(Engine::GameObject* object);
    const std::unordered_map<std::string, float>& MunitionDamageByName() const {
        return munitionDamageByName;
    }
    // Records a munition's damage; the first record of a name stays.
    void IndexDamage(const std::string& munitionName, float munitionDamage);

private:
    static inline Engine::Ref<MunitionPoolEnemy> instance;
    std::vector<MunitionDamage> munitionDamages;
    std::unordered_map<std::string, float> munitionDamageByName;
};

} // namespace Orvane
