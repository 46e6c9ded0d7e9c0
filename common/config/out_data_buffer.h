#pragma once
// The buffer through which pages call an information plug-in library ("infoDll.dll",
// "ZovNewsDll.dll"), and the binding of the library's "GetOutData".
#include "platform/base/win_types.h"

struct COutDataBuffer {
    using AllocProc = BYTE* (*)(int size, int reserved);

    int m_nSize = 0;
    BYTE* m_pData = nullptr;
    // When 0 the buffer never frees its data.
    int m_bOwnsData = 1;
    // Where new data comes from; null takes zero-filled bytes of the heap.
    AllocProc m_pfnAlloc = nullptr;

    // Size 0, no data, no allocation function.
    void Init(int ownsData);
    // 0 or less frees; another size replaces the data; the same size keeps it as it is.
    void Alloc(int size);
    void Free();
    BOOL IsValid() const { return m_pData != nullptr && m_nSize > 0; }
    // The text with its terminator; 0 when no memory could be had.
    int SetText(LPCSTR text);
};

class COutDataDll {
public:
    using GetOutDataProc = int (*)(COutDataBuffer* buffer, DWORD second, DWORD third);

    // Loads the library by file name (the program folder is searched first) and binds "GetOutData".
    explicit COutDataDll(LPCSTR libraryName);
    ~COutDataDll();
    COutDataDll(const COutDataDll&) = delete;
    COutDataDll& operator=(const COutDataDll&) = delete;

    // The plug-in's result; 0 when the library or its entry point is missing.
    int GetOutData(COutDataBuffer* buffer, DWORD second, DWORD third);

private:
    HMODULE m_hLibrary = nullptr;
    GetOutDataProc m_pfnGetOutData = nullptr;
};
