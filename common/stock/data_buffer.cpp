/*
 * Manages one zeroed heap block that is reused while it is large enough and otherwise replaced
 * without carrying its bytes over.
 */
#include "common/stock/data_buffer.h"

#include <cstdlib>
#include <limits>

int DataBuffer::Alloc(int n, int spare) {
    if (n <= 0) {
        Free();
        return 0;
    }
    if (!m_pData || m_nCapacity < n) {
        Free();
        // Adding in long long keeps n + spare from overflowing an int; a sum beyond the int range
        // leaves no block and gives 0.
        const long long capacity = static_cast<long long>(n) + (spare > 0 ? spare : 0);
        if (capacity > std::numeric_limits<int>::max())
            return 0;
        m_pData = static_cast<BYTE*>(std::calloc(static_cast<size_t>(capacity), 1));
        if (!m_pData)
            return 0;
        m_nCapacity = static_cast<int>(capacity);
    }
    m_nSize = n;
    return 1;
}

void DataBuffer::Free() {
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}
