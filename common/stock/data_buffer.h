#pragma once
// A growable owned byte block: the bytes in use and the capacity behind them. A block that is large
// enough keeps its bytes when the size in use changes.
#include "platform/base/win_types.h"

struct DataBuffer {
    BYTE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nCapacity = 0;

    DataBuffer() = default;
    ~DataBuffer() { Free(); }
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    // n of 0 or less frees the block and gives 0. Without a block or with a capacity below n the block
    // is replaced by n + spare zero bytes. Then n bytes are in use; 1, or 0 when memory ran out.
    int Alloc(int n, int spare);
    void Free();
    BOOL HasData() const { return m_pData != nullptr && m_nSize > 0; }
};
