/*
 * Lets content set a template and its count, from 0 to 1000.
 */
#include "pools/GoCount.h"

#include "platform/content/Fields.h"

namespace Orvane {

void GoCount::Reflect(Engine::Fields& f) {
    f.Field("Template", Template);
    f.Field("Count", Count, 0, 1000);
}

} // namespace Orvane
