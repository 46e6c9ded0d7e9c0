#pragma once
// Docking: a frame that allows it has a dock bar along each allowed edge (ids AFX_IDW_DOCKBAR_TOP,
// _LEFT, _RIGHT, _BOTTOM), and a docked control bar is a child of one of them. A dock bar keeps its
// bars in rows (a null entry ends a row), lays each row out along its edge, and is as thick as its
// rows; with no visible bar it takes no room.
#include <vector>

#include "platform/window/control_bar.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    CDockBar();
    // A dock bar is not in its frame's list of bars, and may outlive the frame (a mini frame's).
    ~CDockBar() override { m_pDockSite = nullptr; }

    // A dock bar of the frame for one edge: dwStyle holds its CBRS_ALIGN_ bit and border.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Makes pBar a bar of this edge; with lpRect (screen coordinates) it joins the row it lies over,
    // at its place along the row, else it starts a new row at the end.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    BOOL RemoveControlBar(CControlBar* pBar);
    int GetDockedCount() const;
    // The row a bar is in (from 0), or -1.
    int RowOf(const CControlBar* pBar) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsDockBar() const override { return TRUE; }

    // Docked bars and row ends (null), in order.
    std::vector<CControlBar*> m_arrBars;
    BOOL m_bFloating = FALSE;

protected:
    // Where each bar wants to sit along its row, from the rectangle it was docked at.
    std::vector<int> m_wantedOffsets;
};
