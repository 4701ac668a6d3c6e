#include "pools/MunitionPoolPlayer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MunitionPoolPlayer);

void MunitionPoolPlayer::MunitionDamage::Reflect(Engine::Fields& f) {
    f.Field("name", name);
    f.Field("damage", damage);
}

void MunitionPoolPlayer::Reflect(Engine::Fields& f) {
    f.Field("munitionDamages", munitionDamages);
}

void MunitionPoolPlayer::Awake() {
    instance = this;
    for (const MunitionDamage& entry : munitionDamages)
        IndexDamage(entry.name, entry.damage);
}

void MunitionPoolPlayer::Despawn(Engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void MunitionPoolPlayer::IndexDamage(const std::string& munitionName, float munitionDamage) {
    munitionDamageByName.emplace(munitionName, munitionDamage);
}

} // namespace Orvane
