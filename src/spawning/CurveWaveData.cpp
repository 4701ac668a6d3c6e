/*
 * Registers the curve wave as a data type.
 */
#include "spawning/CurveWaveData.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_DATA(CurveWaveData);

} // namespace Orvane
