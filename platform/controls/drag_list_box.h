#pragma once
// The class library's drag list: a single-selection list box whose rows the user reorders with the
// mouse. A press on a row starts a drag (BeginDrag), moves show where the row would go (Dragging,
// DrawInsert), the release drops it (Dropped) and Escape or a lost capture cancels (CancelDrag).
// Points handed to the overridables are in screen coordinates.
#include "platform/controls/list_box.h"

class CDragListBox : public CListBox {
    DECLARE_DYNAMIC(CDragListBox)
public:
    // What Dragging answers: the cursor the drag shows.
    static constexpr UINT kDragCursorNone = 0;
    static constexpr UINT kDragCursorMove = 2;

    CDragListBox() = default;

    // The row under the screen point, or -1; with autoScroll a point just above or below the list
    // scrolls it by one row first.
    int ItemFromPt(CPoint pt, BOOL bAutoScroll = TRUE) const;

    // A mark between rows before the row of the index (the count: after the last); -1 takes it away.
    virtual void DrawInsert(int nItem);
    virtual BOOL BeginDrag(CPoint pt);
    virtual void CancelDrag(CPoint pt);
    virtual UINT Dragging(CPoint pt);
    // Moves the source row before the row under the point.
    virtual void Dropped(int nSrcIndex, CPoint pt);

    bool IsDragging() const { return m_dragSource >= 0; }

protected:
    // Moves the source row before the target row; nothing for -1, the row itself or the row below it
    // (both leave the order as it is).
    void MoveRow(int nSrcIndex, int target);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    CPoint ScreenPoint(CPoint client) const;
    void EndDrag();
    // The mark is drawn by inverting a line, so drawing it again takes it away.
    void InvertInsertLine(int nItem);

    int m_dragSource = -1;
    int m_insertAt = -1;
};
