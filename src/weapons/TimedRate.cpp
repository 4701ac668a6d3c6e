/*
 * Binds a schedule entry's hold time and rate factor to content fields.
 */
#include "weapons/TimedRate.h"

#include "platform/content/Fields.h"

namespace Orvane {

void TimedRate::Reflect(Engine::Fields& f) {
    f.Field("duration", duration);
    f.Field("rateMultplier", rateMultplier);
}

} // namespace Orvane
