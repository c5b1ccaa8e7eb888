#pragma once

// Memory for one parsed document, taken in large chunks and given back all at
// once.
//
// libxml2 makes a small allocation for every node, name and text of a tree
// and frees each one on its own when the tree goes; for a large answer that
// is a good part of the parse. XmlArena::install() routes libxml2's
// allocation hooks through this file: while an XmlArena::Scope is open on a
// thread, what libxml2 allocates there comes from that scope's arena and its
// frees cost nothing; anywhere else they go to the C heap as before. A block
// is recognised by its address, so memory from the heap is never mistaken for
// the arena's, whenever it was allocated.
//
// The arena's memory lives until the arena is destroyed, and then all of it
// goes at once: the tree needs no freeing node by node. What the tree holds
// outside the arena (its dictionary's lock) must be released in a scope of
// the same arena, and nothing allocated in it may outlive it in libxml2's
// global state. The largest chunk is kept for the next arena.

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace Raveridizi {

class XmlArena final
{
    Q_DISABLE_COPY_MOVE(XmlArena)

public:
    // `expectedSize`: about how many bytes the load will take; the first chunk
    // holds that much, later ones double.
    explicit XmlArena(std::size_t expectedSize);
    ~XmlArena();

    // Sets libxml2's allocation hooks. Call once, before libxml2 is used.
    static void install();

    class Scope final
    {
        Q_DISABLE_COPY_MOVE(Scope)

    public:
        explicit Scope(XmlArena &arena) noexcept;
        ~Scope();

    private:
        XmlArena *m_outer;
    };

    // Null when out of memory, as libxml2 expects.
    void *allocate(std::size_t size) noexcept;
    void *reallocate(void *block, std::size_t size) noexcept;
    void release(void *block) noexcept;
    bool owns(const void *block) const noexcept;

private:
    struct Chunk
    {
        std::byte *begin;
        std::byte *end;
        std::size_t size() const noexcept { return std::size_t(end - begin); }
    };

    bool addChunk(std::size_t atLeast) noexcept;

    // Reserved ahead: libxml2 calls in here, where nothing may throw. As
    // chunks double, a few hold anything.
    static constexpr std::size_t mostChunks = 48;
    std::vector<Chunk> m_chunks;
    std::size_t m_nextChunkSize;
    std::byte *m_free = nullptr; // in the newest chunk
    std::byte *m_end = nullptr;
    std::byte *m_last = nullptr; // the newest block, which can grow or shrink in place
};

} // namespace Raveridizi
