#pragma once
// The program's splitter: panes one pixel apart with a one-pixel bar and no border, a style number
// chosen by the creator that decides the bar colour, whether the bars move, whether typed keys go
// on to the page frame's current page and whether the columns keep their proportions when the
// splitter grows. Arrow keys and Tab that a pane did not use arrive as "ZOV_PARENT_MSG" and move
// the focus to the neighbouring pane.
#include "platform/window/splitter_wnd.h"

class CPageFrameBase;

// A pane that can take the keyboard focus from its neighbour with the key that moved it there
// (a grid puts its cursor on the row nearest the side it was entered from).
class CPaneFocusTaker {
public:
    virtual ~CPaneFocusTaker() = default;
    virtual BOOL TakeFocusFrom(CWnd* previous, UINT key) = 0;
};

class CUOSplitterWnd : public CSplitterWnd {
    DECLARE_DYNCREATE(CUOSplitterWnd)
public:
    // Styles the creators pick.
    static constexpr int kStyleDefault = 2;
    static constexpr int kStyleHistoryFrame = 3;
    static constexpr int kStyleMainFrame = 4;
    static constexpr int kStyleProportional = 5;
    static constexpr int kStyleComprehensive = 6;
    static constexpr int kStyleQuotePage = 21;
    // The first option word's bit that tells whether the main frame's second column shows.
    static constexpr DWORD kSecondColumnOption = 0x80;
    // The settings colour of the bars, which the border of a bordered split page repeats.
    static constexpr short kFrameBorderColourId = 21;
    static COLORREF FrameBorderColour();

    CUOSplitterWnd();
    ~CUOSplitterWnd() override;

    // Stores the style and, when given, the colour source; the last argument is not used.
    void SetSplitStyle(int style, const COLORREF* colourSource, int);
    int GetSplitStyle() const { return m_nSplitStyle; }
    // The layout a size change runs: none for the proportional style (0), else RecalcLayout (1).
    virtual int RelayoutOnSize(int);
    // Called after each drag with an empty rectangle; a nested splitter recomputes its ratio here.
    virtual void UpdateSplitRatio(CRect) {}
    // Told 1 after a pane was resized, 3 before one collapses.
    virtual void NotifyPaneResized(int) {}
    CWnd* GetPaneWnd(int row, int col) const { return GetPane(row, col); }
    // The new window takes the cell of the old pane: 1, or 0 when the old pane holds no cell.
    int ReplacePane(CWnd* oldPane, CWnd* newWnd);
    void SetSplitRatio(float ratio) { m_fSplitRatio = ratio; }
    float* GetSplitRatio() { return &m_fSplitRatio; }
    void Refresh();
    // The cell after the current pane in the direction 'R' (rows), 'B' (columns), 'L' or 'T'
    // (backwards), wrapping round; null for any other direction or an empty splitter.
    CWnd* FindNeighbourPane(CWnd* current, char direction);
    // False while the active page frame's page forbids changing window sizes.
    static BOOL IsResizeAllowed();

    void RecalcLayout() override;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    void TrackRowSize(int y, int row) override;
    void TrackColumnSize(int x, int col) override;

protected:
    // Styles whose typed keys and characters go to the active page frame's current page.
    BOOL ForwardsKeysToPage() const;
    BOOL CanDrag() const;
    // Hands a key or character to the active frame's current page; FALSE when there is none.
    BOOL ForwardToCurrentPage(UINT message, UINT key);
    // The proportional layout: the first column (row) keeps its share of the last layout's width.
    BOOL IsProportional();
    static void RescaleFirst(CRowColInfo* info, const CRowColInfo* before, int count, int oldSize,
                             int newSize);
    LRESULT MoveToNeighbour(CPageFrameBase* frame, CWnd* active, CWnd* neighbour, BOOL fromPage, UINT vk);

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Over a frame whose active pane is a page and which shows an intraday page in a split unit, a
    // right press on a bar leaves the plain arrow, not the drag cursor.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnParentMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    int m_nSplitStyle = kStyleDefault;
    const COLORREF* m_pColourSource = nullptr;
    CRect m_rectLastLayout;
    float m_fSplitRatio = 0.5f;
};
