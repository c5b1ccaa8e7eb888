#include "heaptuning.h"

#include <malloc.h>

namespace Raveridizi {

void keepResultMemoryInHeap()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

} // namespace Raveridizi
