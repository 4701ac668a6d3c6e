/*
 * Only registers the component; the flight itself is BendingMover's.
 */
#include "movement/DirectionalMover.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(DirectionalMover);

} // namespace Orvane
