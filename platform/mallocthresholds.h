#pragma once

namespace Raveridizi {

// A check can list 120,000 words: tens of thousands of small strings and a
// few large arrays. glibc would map each large array afresh and hand freed
// memory back at once, so every such check would fault in megabytes of new
// pages; raising glibc's malloc thresholds keeps that memory in the heap and
// makes the second and later checks several times faster. Elsewhere than
// glibc it does nothing. Call once, first thing in main().
void keepResultMemoryInHeap();

} // namespace Raveridizi
