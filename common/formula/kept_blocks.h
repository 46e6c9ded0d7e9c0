#pragma once
// Memory blocks kept for reuse by the thread that released them. Every formula run makes and drops
// series of the same few sizes (one per operator, function and line); handing a dropped block to the
// next request of its size spares the heap and, for long series, the page faults of fresh memory on
// every run. Each thread keeps its own few blocks, so concurrent selection runs never wait for one
// another. Each kind of element has its own keeper; the caller constructs and destroys the elements.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

template <class Element> class KeptBlocks {
public:
    // Room for count elements, null for a count below 1 or when no memory is left. The elements are
    // raw memory: from a kept block they hold what the last user left.
    static Element* Acquire(std::ptrdiff_t count) {
        if (count < 1 || static_cast<std::size_t>(count) > (SIZE_MAX - sizeof(Header)) / sizeof(Element))
            return nullptr;
        const std::size_t n = static_cast<std::size_t>(count);
        Header* block = Gone() ? nullptr : Kept().Take(n);
        if (!block) {
            block = static_cast<Header*>(std::malloc(BlockBytes(n)));
            if (!block)
                return nullptr;
            block->capacity = n;
        }
        block->count = n;
        return ElementsOf(block);
    }
    // The count the block was acquired with.
    static std::size_t CountOf(Element* elements) { return BlockOf(elements)->count; }
    // Keeps the block for reuse, or frees it when the thread already keeps enough. Null is ignored.
    static void Release(Element* elements) {
        if (!elements)
            return;
        Header* block = BlockOf(elements);
        if (Gone() || !Kept().Keep(block))
            std::free(block);
    }

private:
    // Sits before the elements; 16 bytes keep them aligned as the heap aligns.
    struct alignas(16) Header {
        std::size_t capacity;
        std::size_t count;
    };

    static Element* ElementsOf(Header* block) { return reinterpret_cast<Element*>(block + 1); }
    static Header* BlockOf(Element* elements) { return reinterpret_cast<Header*>(elements) - 1; }
    static std::size_t BlockBytes(std::size_t capacity) {
        return sizeof(Header) + capacity * sizeof(Element);
    }

    // Set once the thread's kept blocks are destroyed at its end: blocks released later (by objects
    // destroyed after them) go straight back to the heap.
    static bool& Gone() {
        thread_local bool gone = false;
        return gone;
    }

    // What one thread keeps: a handful of blocks, bounded in bytes so that an idle thread holds little.
    class ThreadKept {
    public:
        ThreadKept() = default;
        ThreadKept(const ThreadKept&) = delete;
        ThreadKept& operator=(const ThreadKept&) = delete;
        ~ThreadKept() {
            for (Header* block : m_blocks)
                std::free(block);
            Gone() = true;
        }

        // The smallest kept block holding count elements without wasting more than half of it; the
        // latest kept one of exactly that size at once, as runs ask for the same sizes again and again.
        Header* Take(std::size_t count) {
            std::size_t best = m_blocks.size();
            for (std::size_t i = m_blocks.size(); i-- > 0;) {
                const std::size_t capacity = m_blocks[i]->capacity;
                if (capacity >= count && capacity / 2 <= count &&
                    (best == m_blocks.size() || capacity < m_blocks[best]->capacity))
                    best = i;
                if (capacity == count)
                    break;
            }
            if (best == m_blocks.size())
                return nullptr;
            Header* block = m_blocks[best];
            m_blocks[best] = m_blocks.back();
            m_blocks.pop_back();
            m_bytes -= BlockBytes(block->capacity);
            return block;
        }

        // False when the block does not fit the thread's bounds; the caller frees it.
        bool Keep(Header* block) {
            const std::size_t bytes = BlockBytes(block->capacity);
            if (m_blocks.size() >= kMaxBlocks || m_bytes + bytes > kMaxBytes)
                return false;
            m_blocks.push_back(block);
            m_bytes += bytes;
            return true;
        }

    private:
        static constexpr std::size_t kMaxBlocks = 32;
        static constexpr std::size_t kMaxBytes = std::size_t{128} << 20;
        std::vector<Header*> m_blocks;
        std::size_t m_bytes = 0;
    };

    static ThreadKept& Kept() {
        thread_local ThreadKept kept;
        return kept;
    }
};
