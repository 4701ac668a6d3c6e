/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "pools/IInGamePool.h"

namespace Orvane {

IInGamePool::~IInGamePool() = default;

} // namespace Orvane
