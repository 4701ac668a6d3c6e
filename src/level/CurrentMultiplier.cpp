/*
 * Copies only the MultiplierValues part of a record into the shared table, so later record changes
 * have no effect.
 */
#include "level/CurrentMultiplier.h"

#include "platform/base/Log.h"

namespace Orvane {

void CurrentMultiplier::SetData(const MultiplierData* data) {
    if (!data) {
        Engine::Log::Write("CurrentMultiplier: trying to set a multiplier data which is null.");
        return;
    }
    table = static_cast<const MultiplierValues&>(*data);
}

} // namespace Orvane
