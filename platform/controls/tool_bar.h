#pragma once
// The frame's tool bar: a control bar that is a tool-bar control (child id AFX_IDW_TOOLBAR by
// default). Its buttons come from a registered tool-bar resource (button and picture sizes, command
// ids, 0 for a separator) and a picture strip of the same id; at idle they are enabled and checked
// through the owner frame's command route. Docked it lays its buttons out in one row or column;
// given a length it wraps them into rows.
#include <initializer_list>
#include <vector>

#include "platform/controls/toolbar_control.h"
#include "platform/window/control_bar.h"

namespace platform {

// Registers a tool-bar resource (a namespace-scope object beside the code that owns the id).
struct ToolBarResource {
    ToolBarResource(UINT id, SIZE sizeButton, SIZE sizeImage, std::initializer_list<UINT> items);
};

// The picture size and command ids (0: a gap) of a registered tool-bar resource; false when none.
bool FindToolBarResource(UINT id, SIZE& sizeImage, std::vector<UINT>& items);

} // namespace platform

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // The registered resource's sizes and buttons, and its picture strip; FALSE when none is registered.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadBitmap(UINT nIDResource);
    // Buttons for the ids (0: a separator), pictures taken in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    // The bar's window as the tool-bar control it is.
    CToolBarCtrl& GetToolBarCtrl() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

protected:
    // Rows of buttons no wider than nLength (a vertical bar: one button a row); the bar's size.
    CSize WrapButtons(int nLength, BOOL bHorz);
    // Places the buttons as the last layout wrapped them.
    void PlaceButtons();
    std::vector<CRect> m_buttonRects;

    // A press on a button is the button's; only the space between them drags the bar.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL IsOverButton(CPoint point) const;
    DECLARE_MESSAGE_MAP()

private:
    // A face over the bar's own window for the control's calls; not attached, so it never takes the
    // window from the bar.
    mutable CToolBarCtrl m_toolBarFace;
};
