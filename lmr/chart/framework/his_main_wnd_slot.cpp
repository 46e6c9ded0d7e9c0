/*
 * Holds one process-wide window pointer; destroying ends the window and empties the slot, but the
 * CWnd object is not deleted here.
 */
#include "lmr/chart/framework/his_main_wnd_slot.h"

#include "platform/window/wnd.h"

namespace {
CWnd* g_hisMainWnd = nullptr;
} // namespace

CWnd* GetHisMainWnd() {
    return g_hisMainWnd;
}

void SetHisMainWnd(CWnd* window) {
    g_hisMainWnd = window;
}

void DestroyHisMainWnd() {
    if (g_hisMainWnd == nullptr)
        return;
    g_hisMainWnd->DestroyWindow();
    g_hisMainWnd = nullptr;
}

void HideHisMainWnd() {
    if (g_hisMainWnd != nullptr && g_hisMainWnd->IsWindowVisible())
        g_hisMainWnd->ShowWindow(SW_HIDE);
}
