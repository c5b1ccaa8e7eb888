#include "mallocthresholds.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc's

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Raveridizi {

void keepResultMemoryInHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace Raveridizi
