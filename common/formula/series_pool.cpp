#include "common/formula/series_pool.h"

#include "common/formula/formula_value.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Sits before the elements; 16 bytes keep them aligned as the heap aligns.
struct alignas(16) SeriesBlockHeader {
    std::size_t capacity;
    std::size_t count;
};

FormulaValue* ElementsOf(SeriesBlockHeader* block) {
    return reinterpret_cast<FormulaValue*>(block + 1);
}

SeriesBlockHeader* BlockOf(FormulaValue* series) {
    return reinterpret_cast<SeriesBlockHeader*>(series) - 1;
}

// Set once the thread's kept blocks are destroyed at its end: series released later (by objects
// destroyed after them) go straight back to the heap.
thread_local bool t_keptBlocksGone = false;

// What one thread keeps: a handful of blocks, bounded in bytes so that an idle thread holds little.
class ThreadSeriesBlocks {
public:
    ThreadSeriesBlocks() = default;
    ThreadSeriesBlocks(const ThreadSeriesBlocks&) = delete;
    ThreadSeriesBlocks& operator=(const ThreadSeriesBlocks&) = delete;
    ~ThreadSeriesBlocks() {
        for (SeriesBlockHeader* block : m_blocks)
            std::free(block);
        t_keptBlocksGone = true;
    }

    // The smallest kept block holding count elements without wasting more than half of it.
    SeriesBlockHeader* Take(std::size_t count) {
        std::size_t best = m_blocks.size();
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            const std::size_t capacity = m_blocks[i]->capacity;
            if (capacity >= count && capacity / 2 <= count &&
                (best == m_blocks.size() || capacity < m_blocks[best]->capacity))
                best = i;
        }
        if (best == m_blocks.size())
            return nullptr;
        SeriesBlockHeader* block = m_blocks[best];
        m_blocks[best] = m_blocks.back();
        m_blocks.pop_back();
        m_bytes -= BlockBytes(block->capacity);
        return block;
    }

    // False when the block does not fit the thread's bounds; the caller frees it.
    bool Keep(SeriesBlockHeader* block) {
        const std::size_t bytes = BlockBytes(block->capacity);
        if (m_blocks.size() >= kMaxBlocks || m_bytes + bytes > kMaxBytes)
            return false;
        m_blocks.push_back(block);
        m_bytes += bytes;
        return true;
    }

    static std::size_t BlockBytes(std::size_t capacity) {
        return sizeof(SeriesBlockHeader) + capacity * sizeof(FormulaValue);
    }

private:
    static constexpr std::size_t kMaxBlocks = 32;
    static constexpr std::size_t kMaxBytes = std::size_t{128} << 20;
    std::vector<SeriesBlockHeader*> m_blocks;
    std::size_t m_bytes = 0;
};

ThreadSeriesBlocks& KeptBlocks() {
    thread_local ThreadSeriesBlocks blocks;
    return blocks;
}

} // namespace

FormulaValue* AcquireSeries(std::ptrdiff_t count) {
    if (count < 1 ||
        static_cast<std::size_t>(count) > (SIZE_MAX - sizeof(SeriesBlockHeader)) / sizeof(FormulaValue))
        return nullptr;
    const std::size_t n = static_cast<std::size_t>(count);
    SeriesBlockHeader* block = t_keptBlocksGone ? nullptr : KeptBlocks().Take(n);
    if (!block) {
        block = static_cast<SeriesBlockHeader*>(std::malloc(ThreadSeriesBlocks::BlockBytes(n)));
        if (!block)
            return nullptr;
        block->capacity = n;
    }
    block->count = n;
    FormulaValue* elements = ElementsOf(block);
    for (std::size_t i = 0; i < n; ++i)
        new (elements + i) FormulaValue();
    return elements;
}

void ReleaseSeries(FormulaValue* series) {
    if (!series)
        return;
    SeriesBlockHeader* block = BlockOf(series);
    for (std::size_t i = 0; i < block->count; ++i)
        series[i].~FormulaValue();
    if (t_keptBlocksGone || !KeptBlocks().Keep(block))
        std::free(block);
}
