#include "backgrounds/Treadmill.h"

#include "platform/content/ComponentRegistry.h"

namespace Orvane {
ENGINE_REGISTER_COMPONENT(Treadmill);
}
