#include "common/config/out_data_buffer.h"

#include "platform/base/modules.h"

#include <cstring>
#include <new>

void COutDataBuffer::Init(int ownsData) {
    m_nSize = 0;
    m_pData = nullptr;
    m_bOwnsData = ownsData;
    m_pfnAlloc = nullptr;
}

void COutDataBuffer::Alloc(int size) {
    if (size <= 0) {
        Free();
        return;
    }
    if (size == m_nSize && m_pData)
        return;
    Free();
    m_pData = m_pfnAlloc ? m_pfnAlloc(size, 0) : new (std::nothrow) BYTE[size]();
    m_nSize = m_pData ? size : 0;
}

void COutDataBuffer::Free() {
    if (!m_bOwnsData)
        return;
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = 0;
}

int COutDataBuffer::SetText(LPCSTR text) {
    const size_t length = text ? std::strlen(text) : 0;
    if (length >= 0x7FFFFFFF)
        return 0;
    Alloc(static_cast<int>(length) + 1);
    if (!m_pData || m_nSize != static_cast<int>(length) + 1)
        return 0;
    std::memcpy(m_pData, text ? text : "", length);
    m_pData[length] = 0;
    return 1;
}

COutDataDll::COutDataDll(LPCSTR libraryName) {
    m_hLibrary = LoadLibrary(libraryName);
    if (m_hLibrary)
        m_pfnGetOutData = reinterpret_cast<GetOutDataProc>(GetProcAddress(m_hLibrary, "GetOutData"));
}

COutDataDll::~COutDataDll() {
    if (m_hLibrary)
        FreeLibrary(m_hLibrary);
}

int COutDataDll::GetOutData(COutDataBuffer* buffer, DWORD second, DWORD third) {
    return m_pfnGetOutData ? m_pfnGetOutData(buffer, second, third) : 0;
}
