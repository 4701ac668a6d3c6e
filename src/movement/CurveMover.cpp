/*
 * Registers CurveMover as a component; it adds no behaviour to PathMover.
 */
#include "movement/CurveMover.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(CurveMover);

} // namespace Orvane
