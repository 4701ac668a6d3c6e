// The weapons test program's allocation counter (see support/HeapAllocations.h).
#include "support/HeapAllocations.h"
