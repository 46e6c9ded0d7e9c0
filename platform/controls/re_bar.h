#pragma once
// The class library's CReBar: a re-bar control serving as a frame's control bar, its bands holding
// other bars or windows. The frame lays it out at the bar's height.
#include "platform/controls/rebar.h"
#include "platform/window/control_bar.h"

#define AFX_IDW_REBAR 0xE804

class CReBar : public CControlBar {
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    CReBarCtrl& GetReBarCtrl() const;
    // A band at the end holding the window, as tall as the window is, with an optional title.
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, DWORD dwStyle = RBBS_GRIPPERALWAYS);

    // Stretched along the edge; across it, the control's height.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The bands' own bars update themselves.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    mutable CReBarCtrl m_rebarFace;
};
