#pragma once
// A plain sized block of zero-filled bytes, used as scratch space for compression work.
#include "platform/base/win_types.h"

class SimpleBuffer {
public:
    SimpleBuffer() = default;
    ~SimpleBuffer() { Free(); }
    SimpleBuffer(const SimpleBuffer&) = delete;
    SimpleBuffer& operator=(const SimpleBuffer&) = delete;

    // n <= 0 frees and gives 0; the size already held gives 2 and keeps the content; otherwise n
    // fresh zero bytes and 1 (0 when they cannot be had).
    int Alloc(int n);
    void Free();

    int Size() const { return m_nSize; }
    BYTE* Data() const { return m_pData; }

private:
    int m_nSize = 0;
    BYTE* m_pData = nullptr;
};
