#pragma once
// A control bar made from a dialog template: the template's controls on a bar along a frame edge.
// Its docked thickness is the template's size; its controls are updated at idle through the frame's
// command route, and the commands they send go to the owner frame.
#include "platform/window/control_bar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();

    // nStyle: the alignment (CBRS_TOP ...) and WS_VISIBLE; nID the bar's child id.
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    // Stretched along the edge; across it, the template's size.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The template's size in pixels.
    CSize m_sizeDefault;
};
