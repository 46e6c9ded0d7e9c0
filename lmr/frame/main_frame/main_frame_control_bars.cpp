// The main window's docking bars: its bar map, and the status bar along its foot.
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_tool_bars.h"

CDlgToolBarStatus* CMainFrame::GetStatusBar() const {
    return dynamic_cast<CDlgToolBarStatus*>(m_controlBars.Find(kStatusBarId));
}

BOOL CMainFrame::CreateFrameBars() {
    // Made apart from the bar factory: the main window's bar carries fly-by and tool tips.
    auto* bar = new CDlgToolBarStatus;
    if (!bar->Create(this, CDlgToolBarBase::kBarTemplateId, CDlgToolBarStatus::kMainStatusStyle,
                     CDlgToolBarBase::kBarTemplateId)) {
        if (bar->m_hWnd == nullptr)
            delete bar;
        return FALSE;
    }
    RemoveControlBar(bar);
    RegisterControlBar(&m_controlBars, kStatusBarId, bar);
    bar->CreateStatusContent();
    MakeMainToolBars(this);
    return TRUE;
}
