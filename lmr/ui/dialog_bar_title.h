#pragma once
// A page frame's own title bar, for main windows whose page frames carry one instead of a caption:
// a bar along the frame's top edge that shows the frame's title, and whose double click stretches
// the frame over the whole page area or puts it back.
#include "common/controls/dialog_bar_base.h"

class CChildFrame;

class CDialogBarTitle : public CDialogBarBase {
    DECLARE_DYNAMIC(CDialogBarTitle)
public:
    static constexpr UINT kTemplateId = 30877;
    static constexpr UINT kBarId = 30877;
    // Top-aligned with a bottom border, tool tips and fly-by help.
    static constexpr UINT kBarStyle = 0x2830;

    // The bar made on the frame; null when it cannot be made. The caller owns it.
    static CControlBar* CreateOnFrame(CChildFrame* frame);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
