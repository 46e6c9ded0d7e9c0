/*
 * Gives three optional libraries the same shape: Load goes through the shared LoadOnce, which
 * binds a single entry, and the call wrapper answers 0 or null while that entry is null.
 */
#include "lmr/frame/api_outside_libraries.h"

OutsideLibrary::~OutsideLibrary() {
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

int CApiDownLoad::Load() {
    return LoadOnce(kLibraryName, "OperatorA", m_operator);
}

int CApiDownLoad::Operator(void* record) {
    return m_operator != nullptr ? m_operator(record) : 0;
}

int CApiTrade::Load() {
    return LoadOnce(kLibraryName, "CreateJyWindow", m_createWindow);
}

CWnd* CApiTrade::CreateTradeWindow(HWND parent) {
    if (m_createWindow == nullptr)
        return nullptr;
    // Replaces the window kept from an earlier call, even with null.
    m_tradeWindow = m_createWindow(parent, 0);
    return m_tradeWindow;
}

int CResourceDllApi::Load() {
    return LoadOnce(kLibraryName, "ZovLoad", m_load);
}

int CResourceDllApi::ZovLoad(LPCSTR folder, int value) {
    return m_load != nullptr ? m_load(folder, value) : 0;
}
