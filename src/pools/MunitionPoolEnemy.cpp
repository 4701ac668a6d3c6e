#include "pools/MunitionPoolEnemy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MunitionPoolEnemy);

void MunitionPoolEnemy::MunitionDamage::Reflect(Engine::Fields& f) {
    f.Field("name", name);
    f.Field("damage", damage);
}

void MunitionPoolEnemy::Reflect(Engine::Fields& f) {
    f.Field("munitionDamages", munitionDamages);
}

void MunitionPoolEnemy::Awake() {
    instance = this;
    for (const MunitionDamage& entry : munitionDamages)
        IndexDamage(entry.name, entry.damage);
}

void MunitionPoolEnemy::Despawn(Engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void MunitionPoolEnemy::IndexDamage(const std::string& munitionName, float munitionDamage) {
    munitionDamageByName.emplace(munitionName, munitionDamage);
}

} // namespace Orvane
