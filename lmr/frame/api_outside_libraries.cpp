#include "lmr/frame/api_outside_libraries.h"

#include "lmr/frame/library_binding.h"

CApiDownLoad::~CApiDownLoad() {
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

int CApiDownLoad::Load() {
    if (m_hModule == nullptr) {
        m_hModule = ::LoadLibrary(kLibraryName);
        m_operator = BindLibraryProc<OperatorProc>(m_hModule, "OperatorA");
    }
    return m_hModule != nullptr ? 1 : 0;
}

int CApiDownLoad::Operator(void* record) {
    return m_operator != nullptr ? m_operator(record) : 0;
}

CApiTrade::~CApiTrade() {
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

int CApiTrade::Load() {
    if (m_hModule == nullptr) {
        m_hModule = ::LoadLibrary(kLibraryName);
        m_createWindow = BindLibraryProc<CreateJyWindowProc>(m_hModule, "CreateJyWindow");
    }
    return m_hModule != nullptr ? 1 : 0;
}

CWnd* CApiTrade::CreateTradeWindow(HWND parent) {
    if (m_createWindow == nullptr)
        return nullptr;
    m_tradeWindow = m_createWindow(parent, 0);
    return m_tradeWindow;
}

CResourceDllApi::~CResourceDllApi() {
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

int CResourceDllApi::Load() {
    if (m_hModule == nullptr) {
        m_hModule = ::LoadLibrary(kLibraryName);
        m_load = BindLibraryProc<LoadProc>(m_hModule, "ZovLoad");
    }
    return m_hModule != nullptr ? 1 : 0;
}

int CResourceDllApi::ZovLoad(LPCSTR folder, int value) {
    return m_load != nullptr ? m_load(folder, value) : 0;
}
