#include "xmlarena.h"

#include <libxml/xmlmemory.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

namespace Raveridizi {

namespace {

// Each block starts with its size, so that a block can be copied when it
// grows; blocks keep the alignment malloc gives.
constexpr std::size_t alignment = alignof(std::max_align_t);
constexpr std::size_t headerSize = alignment;
constexpr std::size_t smallestChunk = 64 * 1024;

thread_local XmlArena *currentArena = nullptr;

// The largest chunk of the last arena, kept for the next one: a program that
// loads one answer after another then writes to pages it already has, which
// costs far less than fresh ones. Kept only up to a size. Under
// AddressSanitizer it is out of bounds while kept, so that a node read after
// its document closed is still caught.
constexpr std::size_t largestSpare = 32 * 1024 * 1024;
std::mutex spareLock;
std::byte *spareBegin = nullptr;
std::size_t spareSize = 0;

std::size_t roundedUp(std::size_t size)
{
    return (size + alignment - 1) & ~(alignment - 1);
}

std::size_t &sizeOf(void *block)
{
    return *reinterpret_cast<std::size_t *>(static_cast<std::byte *>(block) - headerSize);
}

void *hookMalloc(std::size_t size)
{
    if (XmlArena *arena = currentArena)
        return arena->allocate(size);
    return std::malloc(size);
}

void *hookRealloc(void *block, std::size_t size)
{
    if (XmlArena *arena = currentArena) {
        if (!block || arena->owns(block))
            return arena->reallocate(block, size);
    }
    return std::realloc(block, size);
}

void hookFree(void *block)
{
    XmlArena *arena = currentArena;
    if (arena && arena->owns(block))
        arena->release(block);
    else
        std::free(block);
}

char *hookStrdup(const char *text)
{
    const std::size_t size = std::strlen(text) + 1;
    void *copy = hookMalloc(size);
    if (copy)
        std::memcpy(copy, text, size);
    return static_cast<char *>(copy);
}

} // namespace

XmlArena::XmlArena(std::size_t expectedSize)
    : m_nextChunkSize(std::max(smallestChunk, roundedUp(expectedSize)))
{
    m_chunks.reserve(mostChunks);
}

XmlArena::~XmlArena()
{
    const auto largest = std::max_element(m_chunks.begin(), m_chunks.end(),
                                          [](const Chunk &a, const Chunk &b) { return a.size() < b.size(); });
    const std::byte *kept = nullptr;
    if (largest != m_chunks.end() && largest->size() <= largestSpare) {
        const std::lock_guard lock(spareLock);
        if (largest->size() > spareSize) {
            std::free(spareBegin);
            spareBegin = largest->begin;
            spareSize = largest->size();
            kept = spareBegin;
            ASAN_POISON_MEMORY_REGION(spareBegin, spareSize);
        }
    }
    for (const Chunk &chunk : m_chunks) {
        if (chunk.begin != kept)
            std::free(chunk.begin);
    }
}

void XmlArena::install()
{
    xmlGcMemSetup(hookFree, hookMalloc, hookMalloc, hookRealloc, hookStrdup);
}

XmlArena::Scope::Scope(XmlArena &arena) noexcept
    : m_outer(currentArena)
{
    currentArena = &arena;
}

XmlArena::Scope::~Scope()
{
    currentArena = m_outer;
}

bool XmlArena::addChunk(std::size_t atLeast) noexcept
{
    if (m_chunks.size() == mostChunks)
        return false;
    std::size_t size = std::max(m_nextChunkSize, atLeast);
    std::byte *begin = nullptr;
    {
        const std::lock_guard lock(spareLock);
        if (spareBegin && spareSize >= size) {
            begin = std::exchange(spareBegin, nullptr);
            size = std::exchange(spareSize, 0);
            ASAN_UNPOISON_MEMORY_REGION(begin, size);
        }
    }
    if (!begin)
        begin = static_cast<std::byte *>(std::malloc(size));
    if (!begin)
        return false;
    m_chunks.push_back({begin, begin + size});
    m_free = begin;
    m_end = begin + size;
    m_last = nullptr;
    m_nextChunkSize = size <= std::numeric_limits<std::size_t>::max() / 2 ? size * 2 : size;
    return true;
}

void *XmlArena::allocate(std::size_t size) noexcept
{
    // libxml2 takes a null pointer for an allocation that failed.
    if (size > std::numeric_limits<std::size_t>::max() / 4)
        return nullptr;
    const std::size_t whole = headerSize + roundedUp(size);
    if (std::size_t(m_end - m_free) < whole && !addChunk(whole))
        return nullptr;
    std::byte *block = m_free + headerSize;
    m_free += whole;
    m_last = block;
    sizeOf(block) = size;
    return block;
}

void *XmlArena::reallocate(void *block, std::size_t size) noexcept
{
    if (!block)
        return allocate(size);
    if (block == m_last && size <= std::numeric_limits<std::size_t>::max() / 4
        && roundedUp(size) <= std::size_t(m_end - static_cast<std::byte *>(block))) {
        sizeOf(block) = size;
        m_free = static_cast<std::byte *>(block) + roundedUp(size);
        return block;
    }
    const std::size_t oldSize = sizeOf(block);
    void *moved = allocate(size);
    if (moved)
        std::memcpy(moved, block, std::min(oldSize, size));
    return moved;
}

void XmlArena::release(void *block) noexcept
{
    // Only the newest block is given back, as it is the only one that can be
    // without keeping track of the others: a temporary buffer, often.
    if (block == m_last) {
        m_free = static_cast<std::byte *>(block) - headerSize;
        m_last = nullptr;
    }
}

bool XmlArena::owns(const void *block) const noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    for (auto chunk = m_chunks.rbegin(); chunk != m_chunks.rend(); ++chunk) {
        if (address >= reinterpret_cast<std::uintptr_t>(chunk->begin)
            && address < reinterpret_cast<std::uintptr_t>(chunk->end))
            return true;
    }
    return false;
}

} // namespace Raveridizi
