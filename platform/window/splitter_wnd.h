#pragma once
// The static splitter window: a grid of pane windows (child ids AFX_IDW_PANE_FIRST + row * 16 + col)
// separated by bars the user drags with the mouse or moves with the keys. Row and column sizes are
// kept as records (minimum, ideal, current); the layout turns ideal sizes into current ones: an ideal
// below the minimum hides its row or column, the last one takes what is left, and one that does not
// fit gets what remains.
#include "platform/window/create_context.h"
#include "platform/window/frame_ids.h"
#include "platform/window/wnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

    // A splitter of nRows × nCols empty panes as child nID of pParentWnd (a frame, view or bar).
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // A view of pViewClass in the cell, whose row and column take sizeInit as their ideal sizes.
    // Without a context the new view joins the active pane's document and is sent WM_INITIALUPDATE.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    // Current and minimum size; both 0 for a row or column that does not exist.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    // The pane window of a cell; null for a cell outside the grid or without a window.
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    virtual void RecalcLayout();
    // Draws one piece; without a DC the piece's rectangle is invalidated instead.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    // The tracked bar's position (splitter client coordinates) becomes the row's or column's ideal size.
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    // Ends a drag; bAccept applies the bar's new place.
    virtual void StopTracking(BOOL bAccept);
    virtual void StartTracking(int ht);
    virtual void OnInvertTracker(const CRect& rect);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    struct CRowColInfo {
        int nMinSize;
        int nIdealSize;
        int nCurSize;
    };
    // Hit codes of the bars: a row bar below row r is vSplitterBar1 + r, a column bar hSplitterBar1 + c.
    enum HitTestValue {
        noHit = 0,
        vSplitterBar1 = 101,
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,
        hSplitterBar15 = 215
    };

    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    // Bar thickness drawn, the share of the border a bar overlaps, the gap between panes, the border.
    int m_cxSplitter = 7;
    int m_cySplitter = 7;
    int m_cxBorderShare = 0;
    int m_cyBorderShare = 0;
    int m_cxSplitterGap = 7;
    int m_cySplitterGap = 7;
    int m_cxBorder = 2;
    int m_cyBorder = 2;
    BOOL m_bHasHScroll = FALSE;
    BOOL m_bHasVScroll = FALSE;
    CRowColInfo* m_pColInfo = nullptr;
    CRowColInfo* m_pRowInfo = nullptr;

    BOOL m_bTracking = FALSE;
    int m_htTrack = noHit;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
    CRect m_rectTracker;

    // Current sizes from ideal ones along one direction: nSize to share, nSizeSplitter per gap.
    static void LayoutRowCol(CRowColInfo* pInfoArray, int nMax, int nSize, int nSizeSplitter);
    // One row's or column's sizes, read and set the same way in either direction; an index outside
    // [0, nMax) reads as 0 and is not set.
    static void GetRowColInfo(const CRowColInfo* pInfoArray, int nMax, int index, int& nCur, int& nMin);
    static void SetRowColInfo(CRowColInfo* pInfoArray, int nMax, int index, int nIdeal, int nMin);
    // A bar tracked to nPos along one direction sizes the pane it ends, from that pane's start (the
    // border, then the panes and gaps ahead of it); a size below the pane's minimum hides it (0).
    static void TrackRowColSize(CRowColInfo* pInfoArray, int nMax, int index, int nPos, int nBorder,
                                int nGap);
    // The client rectangle inside the border.
    void GetInsideRect(CRect& rect) const;
    // Moves every pane to its cell from the current sizes, starting at the inside rectangle's corner.
    void PlacePanes(const CRect& inside);
    int HitTest(CPoint pt) const;
    void GetHitRect(int ht, CRect& rect) const;
    // Every bar and the border through OnDrawSplitter (null pDC: invalidated).
    void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);
    void MoveTracker(CPoint topLeft);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
