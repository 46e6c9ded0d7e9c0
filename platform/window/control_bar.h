#pragma once
// Control bars: child windows along a frame's edges (tool bars, dialog bars, the preview bar) that
// take their room in the frame's size-parent layout and update their controls at idle through the
// frame's command route.
#include "platform/window/frame_ids.h"
#include "platform/window/wnd.h"

// Bar styles (the bar's own style word, apart from the window styles).
#define CBRS_FLOATING 0x0001L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

class CDockBar;
class CDockContext;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The size the bar wants when docked: with bStretch it spans the whole edge (bHorz: the width).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a layout mode (LM_ bits); nLength -1 lets the mode decide. The plain bar answers its
    // fixed size.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Updates the bar's controls through pTarget's route (the owner frame's).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Borders taken from the client rectangle: the room the bar's contents may use.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void DoPaint(CDC* pDC);
    virtual void DelayShow(BOOL bShow);
    virtual BOOL IsVisible() const;
    virtual DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    virtual BOOL IsDockBar() const { return FALSE; }

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The sides the bar may dock on (CBRS_ALIGN_ bits, CBRS_FLOAT_MULTI); a bar that may dock gets a
    // dock context, so the user can drag it and double-click it.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    int GetCount() const { return m_nCount; }
    CFrameWnd* GetDockingFrame() const;
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);

    // A bar created with new deletes itself when its window goes.
    BOOL m_bAutoDelete = FALSE;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;
    int m_cxDefaultGap = 2;
    // The width last used while floating (the most recently used width).
    UINT m_nMRUWidth = 32767;
    int m_nCount = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;
    // Set by bars that measure their buttons lazily: the next layout lays them out first.
    BOOL m_bDelayedButtonLayout = FALSE;
    CWnd* m_pInPlaceOwner = nullptr;

    void PostNcDestroy() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // The window's styles and the bar's, split from one creation style word.
    void SetBarStyleFromCreate(DWORD dwStyle);
    // The bar's share of its parent's layout: the layout's free rectangle loses the bar's size on the
    // bar's side, rect gets the bar's place and mode the layout mode the size was asked with; false
    // when the bar is hidden or docked nowhere.
    bool TakeLayoutSpace(AFX_SIZEPARENTPARAMS* layout, CRect* rect, DWORD* mode);
    // Takes the bar's borders from rect: edgeWidth on each side a CBRS_BORDER_ style names, then the
    // border widths, the leading one along the bar's long side (bHorz: the width).
    void InsetByBorders(CRect& rect, BOOL bHorz, int edgeWidth) const;
    // The state DelayShow asked for, applied at the next layout: 0 none, else the WS_VISIBLE wanted
    // with a flag that one is pending.
    DWORD m_dwDelayedShow = 0;

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    // A press on the bar itself (not on a control) drags it; a double click docks or floats it.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
