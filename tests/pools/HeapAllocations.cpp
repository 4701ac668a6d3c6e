// The pools test program's allocation counter (see support/HeapAllocations.h).
#include "support/HeapAllocations.h"
