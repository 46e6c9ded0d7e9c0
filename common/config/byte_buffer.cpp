/*
 * Keeps one zero-filled block per buffer, taken from the installed callbacks or else the heap.
 * Free looks up the release callback when it runs, so the callbacks may change only while no
 * buffer holds a block.
 */
#include "common/config/byte_buffer.h"

#include <cstring>
#include <new>

namespace {

ByteBufferAllocProc g_pfnAlloc = nullptr;
ByteBufferFreeProc g_pfnFree = nullptr;

} // namespace

void SetByteBufferCallbacks(ByteBufferAllocProc pfnAlloc, ByteBufferFreeProc pfnFree) {
    g_pfnAlloc = pfnAlloc;
    g_pfnFree = pfnFree;
}

BYTE* ByteBuffer::Alloc(int nLength) {
    if (nLength <= 0) {
        Free();
        return nullptr;
    }
    if (nLength == m_nLength && m_pData != nullptr) {
        memset(m_pData, 0, m_nLength);
        return m_pData;
    }
    // The old block goes before the new one is requested, so its contents are not carried over,
    // and a failed allocation leaves the buffer empty with length 0.
    Free();
    m_pData = static_cast<BYTE*>(g_pfnAlloc != nullptr ? g_pfnAlloc(nLength)
                                                       : ::operator new(nLength, std::nothrow));
    if (m_pData == nullptr)
        return nullptr;
    memset(m_pData, 0, nLength);
    m_nLength = nLength;
    return m_pData;
}

void ByteBuffer::Free() {
    if (m_pData != nullptr) {
        if (g_pfnFree != nullptr)
            g_pfnFree(m_pData);
        else
            ::operator delete(m_pData);
    }
    m_pData = nullptr;
    m_nLength = 0;
}
