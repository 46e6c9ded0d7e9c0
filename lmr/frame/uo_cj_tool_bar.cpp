#include "lmr/frame/uo_cj_tool_bar.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CUOCJToolBar, CToolBarEx)

BEGIN_MESSAGE_MAP(CUOCJToolBar, CToolBarEx)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CUOCJToolBar::LoadToolBar(UINT nIDResource) {
    m_nResourceId = static_cast<int>(nIDResource);
    if (!CToolBar::LoadToolBar(nIDResource))
        return FALSE;
    m_nBitmapResource = nIDResource;
    RebuildButtonInfo();
    DWORD mode = LM_VERTDOCK;
    if ((m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC))
        mode = LM_HORZ | LM_MRUWIDTH;
    else if (m_dwStyle & CBRS_ORIENT_HORZ)
        mode = LM_HORZ | LM_HORZDOCK;
    CalcDynamicLayout(-1, mode | LM_COMMIT);
    return TRUE;
}

void CUOCJToolBar::OnLButtonDblClk(UINT, CPoint point) {
    // Never docks or floats the bar; beside the buttons the control asks for its customise dialog,
    // which is how the user reaches it.
    if (!IsOverButton(point) && (GetStyle() & CCS_ADJUSTABLE))
        SendMessage(TB_CUSTOMIZE);
}
