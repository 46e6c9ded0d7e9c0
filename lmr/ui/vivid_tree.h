#pragma once
// The quote trees of the tree quote displays. Root items are the user's groups; under them each
// instrument row, two item heights tall, shows the name and change on its first line and the code,
// latest price and percentage on its second, from the display's record. The tree paints every row
// itself into one off-screen bitmap, keeps its own multi-selection of instrument rows within one
// group, and lets the user move rows between groups and reorder groups by dragging; the groups a
// move touched have their block files rewritten through the display.
//
// VividTree serves the display of every group; VividTreeEx, the comprehensive page's display, adds a
// hover band and striped rows, draws headers as a bare arrow and reports in screen coordinates.
#include "lmr/grid/tree_quote_control.h"
#include "common/controls/scroll_bar_ex.h"

class CGridTableTreeDisplay;
struct stTreeQuotedata;

class VividTree : public CTreeQuoteControl {
    DECLARE_DYNAMIC(VividTree)
public:
    // Past this many pixels of vertical travel a press becomes a drag; nearer the top or bottom
    // edge than the margin a drag scrolls.
    static constexpr int kDragThreshold = 20;
    static constexpr int kScrollMargin = 15;
    static constexpr UINT kDragCursor = 3017;
    static constexpr char kSortRefused[] = "只有默认排序状态下能执行该操作!";
    static constexpr char kAlreadyInGroup[] = "商品已存在该板块中!";

    VividTree();
    ~VividTree() override;

    void AttachScrollBars() override;
    int GetSelectedCount() override;
    HTREEITEM GetSelectedAt(int index) override;
    void DeleteSelectedItems() override;
    void SelectFirstChildren(HTREEITEM group, int count) override;
    // Selects count rows after the item (nothing else stays selected).
    void SelectFollowing(HTREEITEM item, int count);
    // The state bits under the mask, TVIS_FOCUSED standing for the caret.
    UINT GetItemStateEx(HTREEITEM item, UINT mask);
    // Caret (TVIS_FOCUSED) and selected (TVIS_SELECTED) bits with the tree-view notifications; the
    // parent may refuse a selection change. 0 when refused or the caret cannot move.
    BOOL SelectItemEx(HTREEITEM item, UINT state, UINT mask);
    // Selects or clears every visible item but the excepted one.
    void SetAllSelected(BOOL select, HTREEITEM except);

    virtual void SetUserValue(int value) { m_userValue = value; }
    virtual int GetUserValue() { return m_userValue; }

    BOOL PreTranslateMessage(MSG* msg) override;

    bool IsDragging() const { return m_dragging != 0; }
    CScrollBarEx& GetScrollBar(int orientation) { return m_scrollBars[orientation == SB_VERT ? 1 : 0]; }
    int GetHoverKey() const { return m_hoverKey; }

protected:
    explicit VividTree(bool later);

    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnItemExpanding(NMHDR* header, LRESULT* result);
    afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // Item kinds, decided from the item itself on every use.
    bool IsInstrumentRow(HTREEITEM item) const;
    // The row's record when it is one the tree may draw and move.
    const stTreeQuotedata* ValidRecord(HTREEITEM item) const;
    bool IsShownSelected(HTREEITEM item) const;
    bool IsSelectedRow(HTREEITEM item);
    // The display that owns the tree, or null when the parent is of another kind.
    CGridTableTreeDisplay* Owner() const;
    // The point as the owner wants it: in screen coordinates for the later variant.
    CPoint OwnerPoint(CPoint point) const;

    // Painting.
    void PaintRows(CDC* dc, int origin, int width);
    void PaintInstrument(CDC* dc, HTREEITEM item, const stTreeQuotedata& record, CRect row, bool selected,
                         COLORREF flashFrom);
    void PaintHeader(CDC* dc, HTREEITEM item, CRect row);
    void PaintSeparator(CDC* dc, const CRect& row, HTREEITEM item, bool markable);

    // Selection and the pointer.
    LRESULT NotifySelection(UINT code, HTREEITEM item, bool selecting);
    bool CheckSelectionGroup(HTREEITEM item, bool ctrl);
    bool TrackCtrlClick(HTREEITEM item);
    bool DragConditionHolds(UINT flags, CPoint point);
    void BeginDrag();
    void AutoScroll(CPoint point);
    void UpdateHover(CPoint point);
    void EndDrag();

    // Drops.
    // False when the drop stopped early.
    bool DropRow(HTREEITEM target);
    void DropSelection(HTREEITEM target);
    void MoveGroup(HTREEITEM group, HTREEITEM after);
    bool CanMoveRow(HTREEITEM moved, HTREEITEM target);
    void RemoveDuplicateRows(HTREEITEM group, HTREEITEM* target);
    void SaveMovedGroups(HTREEITEM moved, HTREEITEM oldGroup);
    void RestoreGroupExpansion();
    HTREEITEM InsertRow(HTREEITEM group, HTREEITEM after, LPARAM record);

    const bool m_later;
    int m_userValue = 0;
    UINT m_buttonState = 0;
    int m_hoverKey = 0;
    int m_dragging = 0;
    CPoint m_pressPoint;
    CPoint m_pressCursor;
    CPoint m_lastMouse;
    HTREEITEM m_dragItem = nullptr;
    // Over the horizontal and the vertical bar.
    CScrollBarEx m_scrollBars[2];
};

class VividTreeEx : public VividTree {
    DECLARE_DYNAMIC(VividTreeEx)
public:
    VividTreeEx() : VividTree(true) {}
};

// The tree of a display: the display of every group gets a VividTree, the others a VividTreeEx.
std::unique_ptr<CTreeQuoteControl> MakeVividTree(bool extended);
