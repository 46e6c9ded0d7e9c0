/*
 * Binds a trading container library at run time and asks it for a window. Load fills the entry
 * pointers, GetContainerWindow calls through one of them, and Unload clears them with the two
 * window handles; callers share the one object behind TheApiXiaDan.
 */
#include "lmr/frame/api_xia_dan.h"

#include "lmr/frame/library_binding.h"

#include "platform/base/resting_state.h"

namespace {
// The program keeps the library to its end; a test that loaded it lets it go again.
const platform::RestingState kContainerLibraryState(
    "trading container library", [] { return TheApiXiaDan().IsLoaded() ? "loaded" : ""; },
    [] { TheApiXiaDan().Unload(); });
} // namespace

CApiXiaDan::~CApiXiaDan() {
    Unload();
}

void CApiXiaDan::Unload() {
    m_container = nullptr;
    m_login = m_loginEx = m_kill = nullptr;
    m_hContainerWindow = nullptr;
    m_hReplyWindow = nullptr;
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
}

bool CApiXiaDan::Load(LPCSTR lpszLibrary) {
    if (m_hModule != nullptr)
        return true;
    m_hModule = ::LoadLibrary(lpszLibrary);
    if (m_hModule == nullptr)
        return false;
    m_container = BindLibraryProc<ContainerProc>(m_hModule, "DLLBizContnr");
    m_login = BindLibraryProc<LoginProc>(m_hModule, "Login");
    m_loginEx = BindLibraryProc<LoginProc>(m_hModule, "LoginEx");
    m_kill = BindLibraryProc<LoginProc>(m_hModule, "KillBizContnr");
    // LoginEx and KillBizContnr may be missing without failing the load.
    return m_container != nullptr && m_login != nullptr;
}

HWND CApiXiaDan::GetContainerWindow(int argument) {
    if (m_container == nullptr)
        return nullptr;
    try {
        // The entry returns an int, widened to pointer size before it becomes a handle.
        return reinterpret_cast<HWND>(static_cast<INT_PTR>(m_container(argument)));
    } catch (...) {
        // An exception from the library ends here and looks to the caller like having no window.
        return nullptr;
    }
}

CApiXiaDan& TheApiXiaDan() {
    static CApiXiaDan binding;
    return binding;
}
