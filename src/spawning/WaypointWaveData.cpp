/*
 * Registers the waypoint wave as a data type with the content registry.
 */
#include "spawning/WaypointWaveData.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_DATA(WaypointWaveData);

} // namespace Orvane
