#pragma once
// An owned block of bytes. The host may install process-wide allocation and release callbacks so
// blocks that cross a library boundary are freed by the allocator that made them.
#include "platform/base/win_types.h"

typedef void* (*ByteBufferAllocProc)(int nLength);
typedef void (*ByteBufferFreeProc)(void* pData);

// Null callbacks restore the heap.
void SetByteBufferCallbacks(ByteBufferAllocProc pfnAlloc, ByteBufferFreeProc pfnFree);

struct ByteBuffer {
    BYTE* m_pData = nullptr;
    int m_nLength = 0;

    ByteBuffer() = default;
    ~ByteBuffer() { Free(); }
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // 0 or less empties the buffer; the current length zero-fills it; any other length replaces the
    // block with a zero-filled one. Returns the block, null when empty or out of memory.
    BYTE* Alloc(int nLength);
    void Free();
    BOOL HasData() const { return m_pData != nullptr && m_nLength > 0; }
};
