/*
 * Makes and ends the manager window and keeps the shared state in step with it: the manager slot,
 * the application's main window, the open mode and the tools. The resting state registered here
 * reports what is still held and, to release it, closes the manager before forgetting the host
 * window.
 */
#include "formix/library/manager_lifetime.h"

#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_state.h"
#include "formix/library/formula_tools_hook.h"
#include "formix/tree/library_host_window.h"

#include "platform/base/resting_state.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <string>

namespace {

constexpr DWORD kPopupManagerStyle = WS_POPUP | WS_OVERLAPPEDWINDOW;

// The main program's window is kept for the life of the program once the library was opened for it,
// and the manager with the maps it borrowed until it is closed.
const platform::RestingState kFormulaLibraryState(
    "formula library",
    [] {
        const FormixState& state = Formix();
        std::string held;
        if (state.managerSlot)
            held += "the manager is open; ";
        if (state.formulaMap || state.secondMap || state.functionMap)
            held += "formula maps are held; ";
        if (state.hostWindow)
            held += "the main program's window is kept";
        return held;
    },
    [] {
        CloseManager();
        FormixState& state = Formix();
        state.hostWindow = nullptr;
        state.openMode = kOpenNormal;
        SetLibraryHostWindow(nullptr);
    });

} // namespace

void CreateManager(HWND parent) {
    FormixState& state = Formix();
    // A null parent keeps the host window of an earlier call.
    if (parent) {
        state.hostWindow = parent;
        SetLibraryHostWindow(parent);
    }
    CWnd* host = state.hostWindow ? CWnd::FromHandle(state.hostWindow) : nullptr;
    auto* manager = new CDlgFormulaMan(host);
    manager->SetExtraData(&state.managerSlot);
    // The slot is filled before Create, so code run during creation finds the manager there. A
    // failed Create must empty it before the object is deleted.
    state.managerSlot = manager;
    if (!manager->Create(CDlgFormulaMan::kTemplate, host)) {
        state.managerSlot = nullptr;
        delete manager;
        return;
    }
    if (state.app)
        state.app->m_pMainWnd = manager;
    InstallFormulaTools();
    // SetWindowLong replaces the whole style, so bits set by the template do not survive unless
    // they are named here.
    if (state.openMode == kOpenPopup) {
        ::SetWindowLong(manager->GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(kPopupManagerStyle));
        state.openMode = kOpenNormal;
    } else {
        ::SetWindowLong(manager->GetSafeHwnd(), GWL_STYLE, WS_CHILD);
    }
}

void CloseManager() {
    // Runs before the manager is looked up, so the tools are ended even when no manager is open.
    CloseFormulaTools();
    CDlgFormulaMan* manager = Manager();
    if (!manager)
        return;
    FormixState& state = Formix();
    // Cleared first, so the application keeps no pointer to a deleted window.
    if (state.app)
        state.app->m_pMainWnd = nullptr;
    manager->ResetShowState(0);
    // The trees are saved while their windows still exist.
    manager->SaveAllTrees();
    manager->DestroyWindow();
}
