#pragma once

namespace Raveridizi {

// A check can list 120,000 words: tens of thousands of small strings and a
// few large arrays. glibc would map each large array afresh and hand freed
// memory back at once, so every such check would fault in megabytes of new
// pages; keeping it in the heap makes the second and later checks several
// times faster. Call once, first thing in main().
void keepResultMemoryInHeap();

} // namespace Raveridizi
