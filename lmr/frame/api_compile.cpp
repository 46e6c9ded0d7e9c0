/*
 * Keeps the process's single link to the formula library: Load fills one pointer per entry, and
 * the wrappers forward through those pointers, answering 0 or null while theirs is empty.
 * OpenExpress is the only wrapper that loads by itself; the others need a Load before them. Unload
 * closes, frees and clears in that order, so the binding can be loaded afresh.
 */
#include "lmr/frame/api_compile.h"

#include "lmr/frame/library_binding.h"

#include "common/config/force_exit.h"
#include "platform/base/modules.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"

#include <cstring>
#include <string>

namespace {
// The request record of ZovOpenExpress: its first word 15, the second the caller's data.
constexpr int kExpressCallReserved = 15;
} // namespace

CApiCompile::~CApiCompile() {
    Unload();
}

void CApiCompile::Unload() {
    if (m_hModule == nullptr)
        return;
    // The library's windows run its own code: they go before it does.
    CloseCompile(0);
    ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    // The wrappers test these pointers and not the handle, so one left behind would be called into
    // freed code. OpenExpress also takes its cleared pointer as the sign to load again.
    m_close = nullptr;
    m_openRequest = nullptr;
    m_open = nullptr;
    m_message = nullptr;
    m_controlColor = nullptr;
    m_show = nullptr;
    m_find = nullptr;
}

int CApiCompile::Load() {
    if (m_hModule != nullptr)
        return 1;
    m_hModule = ::LoadLibrary(kLibraryName);
    if (m_hModule == nullptr) {
        ForceExitProcess();
        return 0;
    }
    // A 1 from Load promises the library only: an entry it lacks leaves its pointer null and does
    // not fail the load.
    m_close = BindLibraryProc<ZovCloseCompileProc>(m_hModule, "ZovCloseCompile");
    m_openRequest = BindLibraryProc<ZovOpenExpressProc>(m_hModule, "ZovOpenExpress");
    m_open = BindLibraryProc<ZovOpenCompileProc>(m_hModule, "ZovOpenCompile");
    m_message = BindLibraryProc<ZovOnMessageProc>(m_hModule, "ZovOnMessage");
    m_show = BindLibraryProc<UOShowExpressionProc>(m_hModule, "UOShowExpression");
    m_find = BindLibraryProc<UOFindExpressionProc>(m_hModule, "UOFindExpression");
    m_controlColor = BindLibraryProc<SetControlColorProc>(m_hModule, "SetControlColor");
    return 1;
}

int CApiCompile::CloseCompile(int value) {
    return m_close != nullptr ? m_close(value) : 0;
}

INT_PTR CApiCompile::OpenExpress(int requestType, void* callerData) {
    if (m_openRequest == nullptr)
        Load();
    if (m_openRequest == nullptr)
        return 0;
    // Lives on this stack frame, so its address holds only until the call returns; callerData must
    // point to an ExpressRequest, as the cast checks nothing.
    ExpressCall call{};
    call.reserved = kExpressCallReserved;
    call.request = static_cast<ExpressRequest*>(callerData);
    return m_openRequest(requestType, &call);
}

INT_PTR CApiCompile::OpenCompile(HWND parent, int** show, int mode) {
    return m_open != nullptr ? m_open(parent, show, mode) : 0;
}

int CApiCompile::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_message != nullptr ? m_message(message, wParam, lParam) : 0;
}

void CApiCompile::SetControlColor(int kind, ControlColorTable* table) {
    if (m_controlColor != nullptr)
        m_controlColor(kind, table);
}

CExpression* CApiCompile::ShowExpression(LPCSTR name) {
    return m_show != nullptr ? m_show(CString(name)) : nullptr;
}

// Null has two meanings here, no entry bound or the library's own answer for the name, and the
// caller cannot tell them apart.
CExpression* CApiCompile::FindExpression(LPCSTR name) {
    return m_find != nullptr ? m_find(CString(name)) : nullptr;
}

namespace {

CApiCompile g_formulaBinding;

// The program binds the library once and keeps it.
const platform::RestingState kFormulaBindingState(
    "formula library binding",
    [] { return g_formulaBinding.IsLoaded() ? std::string("loaded") : std::string(); },
    [] { g_formulaBinding.Unload(); });

} // namespace

CApiCompile& GetApiCompile() {
    return g_formulaBinding;
}
