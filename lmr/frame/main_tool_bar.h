#pragma once
// The tool bar of the main window's docking bars, the floating mini frames and the drawing-tool
// bar: its buttons' commands go to the active page frame's command switch rather than to the main
// window.
#include "common/controls/zov_tool_bar_base.h"

class CMainToolBar : public CZovToolBarBase {
public:
    // Always 1: the command counts as handled, also when nothing was there to carry it out. A bar
    // whose parent is a control bar itself carries out nothing.
    LRESULT SendButtonCommand(UINT nCommandId, LPARAM lValue) override;

protected:
    afx_msg void OnToolTipTextA(UINT nCommandId, NMHDR* pHeader, LRESULT* pResult);
    afx_msg void OnToolTipTextW(UINT nCommandId, NMHDR* pHeader, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
