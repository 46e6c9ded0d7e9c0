/*
 * Backs the GlobalAlloc family with malloc and one process-wide table that maps a handle to its
 * block. GlobalAlloc enters a block in the table; the other calls find it again through WithBlock,
 * which holds the table's mutex while their own step runs. The lookup comes before any memory is
 * touched, so a handle missing from the table ends in an error code.
 */
#include "platform/base/global_memory.h"

#include "platform/base/last_error.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// size is what GlobalSize reports. capacity is what the last allocation asked for, the limit up to
// which a fixed block can regrow in place. locks stays 0 for a fixed block.
struct Block {
    char* data;
    SIZE_T size;
    SIZE_T capacity;
    bool moveable;
    UINT locks;
};

// Moveable handles have bit 3 set, which no 16-byte-aligned heap address has, so the two kinds
// never collide in the one table.
constexpr uintptr_t kHandleStep = 16;
constexpr uintptr_t kHandleTag = 8;

struct BlockTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, Block> blocks;
    // Handles run 24, 40, 56 and so on: steps of 16 keep bit 3 set.
    uintptr_t nextHandle = kHandleStep + kHandleTag;
};

BlockTable& Table() {
    static BlockTable table;
    return table;
}

uintptr_t Key(const void* memory) {
    return reinterpret_cast<uintptr_t>(memory);
}
HGLOBAL ToHandle(uintptr_t key) {
    return reinterpret_cast<HGLOBAL>(key);
}

// Runs action(table, block) under the table's lock; an unknown handle gives failure with
// ERROR_INVALID_HANDLE instead.
template <class Result, class Action> Result WithBlock(HGLOBAL memory, Result failure, Action action) {
    BlockTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.blocks.find(Key(memory));
    if (it == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    // The mutex is not recursive, so an action must not call another Global function. Its block
    // reference dies once it erases the entry.
    return action(table, it->second);
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    // Every block has at least one byte behind it, as malloc(0) may give null.
    SIZE_T size = bytes ? bytes : 1;
    char* data = static_cast<char*>((flags & GMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size));
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockTable& table = Table();
    std::lock_guard lock(table.mutex);
    bool moveable = flags & GMEM_MOVEABLE;
    uintptr_t key = Key(data);
    if (moveable) {
        key = table.nextHandle;
        table.nextHandle += kHandleStep;
    }
    // Stores bytes rather than size, so a zero-byte block reports 0.
    table.blocks[key] = Block{data, bytes, bytes, moveable, 0};
    return ToHandle(key);
}

LPVOID GlobalLock(HGLOBAL memory) {
    return WithBlock(memory, LPVOID(), [](BlockTable&, Block& block) -> LPVOID {
        if (block.moveable)
            ++block.locks;
        return block.data;
    });
}

BOOL GlobalUnlock(HGLOBAL memory) {
    return WithBlock(memory, BOOL(FALSE), [](BlockTable&, Block& block) -> BOOL {
        // locks is unsigned, so zero must be caught before the decrement below, which would wrap.
        if (block.moveable && block.locks == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        if (block.moveable && --block.locks > 0)
            return TRUE;
        SetLastError(NO_ERROR);
        return FALSE;
    });
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    return WithBlock(memory, memory, [&](BlockTable& table, Block& block) -> HGLOBAL {
        // Another thread may get this address from malloc at once, but it can enter it only after
        // the old entry is erased, as both steps share one lock.
        std::free(block.data);
        table.blocks.erase(Key(memory));
        return nullptr;
    });
}

SIZE_T GlobalSize(HGLOBAL memory) {
    return WithBlock(memory, SIZE_T(0), [](BlockTable&, Block& block) { return block.size; });
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) {
    return WithBlock(memory, HGLOBAL(), [&](BlockTable& table, Block& block) -> HGLOBAL {
        // Reads the old size, so it must run before block.size changes. Growing from 4 to 8 clears
        // bytes 4 to 7.
        auto zeroGrowth = [&](char* data) {
            if ((flags & GMEM_ZEROINIT) && bytes > block.size)
                std::memset(data + block.size, 0, bytes - block.size);
        };
        // A fixed block's address is its handle: it stays where it is unless the caller lets it move.
        if (!block.moveable && !(flags & GMEM_MOVEABLE)) {
            if (bytes > block.capacity) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            zeroGrowth(block.data);
            block.size = bytes;
            return memory;
        }
        // A failed realloc leaves the old memory valid, so the entry stays as it was.
        char* data = static_cast<char*>(std::realloc(block.data, bytes ? bytes : 1));
        if (!data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        zeroGrowth(data);
        Block resized{data, bytes, bytes, block.moveable, block.locks};
        if (resized.moveable) {
            block = resized;
            return memory;
        }
        // Erase first: realloc may return the same address, and erasing afterwards would drop the
        // new entry.
        table.blocks.erase(Key(memory));
        table.blocks[Key(data)] = resized;
        return ToHandle(Key(data));
    });
}
