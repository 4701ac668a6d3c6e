#include "movement/Tracker.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Tracker);

} // namespace Orvane
