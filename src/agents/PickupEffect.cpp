/*
 * Exposes an effect's type and amount as named fields.
 */
#include "agents/PickupEffect.h"

#include "platform/content/Fields.h"

namespace Orvane {

void PickupEffect::Reflect(Engine::Fields& f) {
    f.Field("pickupType", pickupType);
    f.Field("amount", amount);
}

} // namespace Orvane
