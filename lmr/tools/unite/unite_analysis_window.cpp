/*
 * Keeps one dialog pointer for the process, through which the functions below create the window on
 * demand, find it and tear it down.
 */
#include "lmr/tools/unite/unite_analysis_window.h"

#include "lmr/tools/unite/dlg_unite_analysis.h"

namespace {

// Cleared by the window itself when it ends.
CZovBaseDialog* g_uniteAnalysis = nullptr;

} // namespace

CDlgUniteAnalysis* ShowUniteAnalysis(CWnd* parent) {
    if (g_uniteAnalysis == nullptr) {
        // The result of new is not kept: the pointer arrives through the address handed to the
        // constructor.
        new CDlgUniteAnalysis(parent, &g_uniteAnalysis); // freed with its window
        // An object without a window has no window end to free it, so it is deleted here and a
        // later call can try again.
        if (g_uniteAnalysis != nullptr && g_uniteAnalysis->m_hWnd == nullptr) {
            delete g_uniteAnalysis;
            g_uniteAnalysis = nullptr;
        }
    }
    if (g_uniteAnalysis != nullptr)
        g_uniteAnalysis->ShowWindow(SW_SHOW);
    return FindUniteAnalysis();
}

CDlgUniteAnalysis* FindUniteAnalysis() {
    return static_cast<CDlgUniteAnalysis*>(g_uniteAnalysis);
}

void CloseUniteAnalysis() {
    if (CDlgUniteAnalysis* window = FindUniteAnalysis()) {
        // FreeAll comes first, since the object is freed along with its window.
        window->FreeAll();
        window->DestroyWindow();
    }
}
