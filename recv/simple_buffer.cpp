#include "recv/simple_buffer.h"

#include <new>

int SimpleBuffer::Alloc(int n) {
    if (n <= 0) {
        Free();
        return 0;
    }
    if (m_pData && n == m_nSize)
        return 2;
    Free();
    m_pData = new (std::nothrow) BYTE[n]();
    if (!m_pData)
        return 0;
    m_nSize = n;
    return 1;
}

void SimpleBuffer::Free() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = 0;
}
