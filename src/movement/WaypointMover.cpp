/*
 * Registers WaypointMover with the component registry; its movement comes from PathMover.
 */
#include "movement/WaypointMover.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WaypointMover);

} // namespace Orvane
