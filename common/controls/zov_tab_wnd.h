#pragma once
// A window hosting several child windows behind one row of tabs: 3D tabs at the top or bottom with
// images and tips, or flat trapezoid tabs at the bottom with a scroll arrow pair, an optional "more"
// button and, in the shared-scroll look, the active window's horizontal scroll bar beside the tabs
// behind a draggable splitter. The parent hears of tab changes through the registered tab messages.
#include "common/controls/zov_button.h"
#include "common/controls/zov_scroll_bar.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

// One tab: its texts, image, place and window. The window is the tab's: destroyed and deleted with it.
class CBCGTabInfo : public CObject {
public:
    CBCGTabInfo(const CString& text, int image, CWnd* wnd)
        : m_text(text), m_displayText(text), m_image(image), m_wnd(wnd) {}
    ~CBCGTabInfo() override;
    CBCGTabInfo(const CBCGTabInfo&) = delete;
    CBCGTabInfo& operator=(const CBCGTabInfo&) = delete;

    CString m_text;
    CString m_displayText;
    int m_image;
    CRect m_rect;
    CWnd* m_wnd;
    int m_fullWidth = 0;
    int m_reserved = 0;
};

class CZovTabWnd : public CWnd {
    DECLARE_DYNAMIC(CZovTabWnd)
public:
    enum Look { kLook3D = 0, kLookFlat = 1, kLookFlatSharedScroll = 2 };
    // Extra style bit: show the "more" button left of the tabs.
    static constexpr WORD kStyleMoreButton = 0x0001;
    static constexpr UINT kMoreButtonId = 1001;

    CZovTabWnd();
    ~CZovTabWnd() override;

    BOOL Create(int look, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL bTabsAtTop = FALSE,
                WORD wExtraStyle = 0);
    // 3D look only, once: the images are cut from the bitmap resource.
    BOOL SetImageList(UINT nBitmapId, int nImageWidth, COLORREF clrMask);
    // The tab takes the window over.
    void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = static_cast<UINT>(-1));
    void AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId = static_cast<UINT>(-1));
    BOOL RemoveTab(int iTab);
    void RemoveAllTabs();
    BOOL SetActiveTab(int iTab);

    int GetTabsNum() const { return m_nTabs; }
    int GetActiveTab() const { return m_iActiveTab; }
    CWnd* GetActiveWnd() const;
    CWnd* GetTabWnd(int iTab) const;
    BOOL GetTabRect(int iTab, CRect& rect) const;
    UINT GetTabIcon(int iTab) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    BOOL SetTabLabel(int iTab, const CString& strLabel);
    // The displayed (possibly shortened) text of a tab.
    CString GetTabDisplayText(int iTab) const;
    int GetTabFromHwnd(HWND hWnd) const;
    // The shared horizontal scroll bar (shared-scroll look only), for the window that scrolls with it.
    CZovScrollBar* GetSharedScrollBar(const CWnd* pWnd);
    const CRect& GetTabsArea() const { return m_rectTabsArea; }
    const CRect& GetWndArea() const { return m_rectWndArea; }
    const CRect& GetSplitterRect() const { return m_rectTabSplitter; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    int GetSharedScrollWidth() const { return m_nHorzScrollWidth; }
    CZovButton& GetMoreButton() { return m_btnMore; }
    CScrollBar& GetTabScrollBar() { return m_wndScrollTabs; }
    int GetTabsOffset() const { return m_nTabsHorzOffset; }

    virtual void RecalcLayout();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual COLORREF GetActiveTabBkColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual COLORREF GetTabBorderColor() const;
    virtual COLORREF GetBkColor() const;
    virtual COLORREF GetTabTextColor() const;
    virtual void OnTabActivated(int iTab, BOOL bByImage);
    virtual void Draw3DTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive);
    virtual void OnMoreButton();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnMoreButtonCommand();
    DECLARE_MESSAGE_MAP()

protected:
    bool IsFlat() const { return m_bFlat; }
    void SetTabsHeight();
    void SetTabsRects();
    void ShortenTabs3D();
    // The label cut with "..." to fit width in the font selected into dc.
    static CString ShortenLabel(HDC dc, const CString& text, int width);
    void UpdateScrollButtonsState();
    void ScrollTabs(int delta);
    void EnsureVisible(int iTab);
    void SizeSharedScrollBar();
    void ForwardSharedScroll(WPARAM wParam);
    int HitTab(CPoint point) const;
    void ActivateByUser(int iTab, LPARAM lParam);
    void StopSplitterTracking();
    void PaintFlat(CDC& dc);
    void Paint3D(CDC& dc);

    bool m_bFlat = false;
    bool m_bSharedScroll = false;
    bool m_bTabsAtTop = false;
    CArray<CBCGTabInfo*, CBCGTabInfo*> m_arTabs;
    int m_nTabs = 0;
    int m_iActiveTab = -1;
    int m_nTabsRight = 0;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    int m_nTabsHeight = 0;
    CImageList m_Images;
    CSize m_sizeImage{0, 0};
    CToolTipCtrl m_ToolTip;
    CScrollBar m_wndScrollTabs;
    CZovScrollBar m_wndScrollWnd;
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    int m_nHorzScrollWidth = 0;
    CRect m_rectTabSplitter;
    bool m_bTrackSplitter = false;
    CBrush m_brush;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    WORD m_wExtraStyle = 0;
    CZovButton m_btnMore;

private:
    bool m_bForwardingScroll = false;
};
