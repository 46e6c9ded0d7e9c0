#pragma once
// The records behind a report list: a front class derives from the list control and from this
// mix-in, passes it the list-view messages and lets it keep its own copy of every column's display
// order and every item's texts and caller data. The control's item parameter points to the item's
// record, so reads of the parameter, sorting and searching by parameter are answered with the
// caller's own data. Texts given through the item messages are served to an unsorted control from
// the records on request. Column clicks toggle a sort state. Owner-drawn rows are painted here too
// (list_base_paint.cpp): selection of the label or of the whole row, hot items underlined with a
// hand cursor, state and small images, the focus rectangle.
//
// Everything the mix-in asks or tells the control goes to the control's own window procedure,
// past the front class's interception.
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

#include <memory>
#include <string>
#include <vector>

class CDC;

class CListBase {
public:
    struct COLUMN_DATA {
        int order = 0;
    };
    // One recorded descriptor of an item or sub-item: a copy of what the caller gave, owning its
    // text (or holding the text-callback marker).
    struct Entry {
        LVITEMA item{};
        std::string text;
    };
    struct ITEM_RECORD {
        LPARAM userData = 0;
        std::vector<std::unique_ptr<Entry>> entries;
        // Null for a column with nothing recorded, whether inside the array or beyond its end.
        Entry* At(int column) const;
    };

    CListBase();
    virtual ~CListBase();
    CListBase(const CListBase&) = delete;
    CListBase& operator=(const CListBase&) = delete;

    // The front class answers with result when this returns true; otherwise the message goes on.
    bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Reflected notifications (WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM sent back by the parent).
    bool OnReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // 0 none, +k column k-1 ascending, -k column k-1 descending.
    int SortState() const { return m_nSortState; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    int HotItem() const { return m_nHotItem; }

    void DrawRow(const DRAWITEMSTRUCT* draw);

protected:
    virtual void DrawItemIcon(CDC* dc, const LVITEMA& item, const CRect& rect);
    virtual void DrawItemStateIcon(CDC* dc, const LVITEMA& item, const CRect& rect);
    virtual void DrawCellText(CDC* dc, const LVITEMA& item, const LVCOLUMNA& column, const CRect& rect);

    CListCtrl* m_pList = nullptr;

private:
    LRESULT Direct(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    DWORD ListStyle() const;
    bool Sorted() const;
    bool OwnerDrawn() const;
    ITEM_RECORD* RecordOf(int item) const;
    static std::unique_ptr<Entry> CopyEntry(const LVITEMA& given);
    void MoveColumnOrder(int column, int order);
    int ConvertedOrder(int order) const;

    LRESULT HandleInsertColumn(int column, const LVCOLUMNA* given);
    LRESULT HandleDeleteColumn(int column);
    LRESULT HandleGetColumn(int column, LVCOLUMNA* asked);
    LRESULT HandleSetColumn(int column, const LVCOLUMNA* given);
    LRESULT HandleGetColumnOrderArray(int count, int* array) const;
    LRESULT HandleSetColumnOrderArray(int count, const int* array);
    LRESULT HandleInsertItem(const LVITEMA* given);
    LRESULT HandleSetItem(const LVITEMA* given);
    LRESULT HandleGetItem(LVITEMA* asked);
    LRESULT HandleDeleteItem(int item);
    LRESULT HandleDeleteAllItems();
    LRESULT HandleFindItem(int start, const LVFINDINFOA* find);
    LRESULT HandleSortItems(LPARAM data, PFNLVCOMPARE compare);
    LRESULT HandleGetItemText(WPARAM wParam, LPARAM lParam);
    // The header shows the sort arrows of the small image list.
    void GiveHeaderSortImages();
    LRESULT HandleSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT HandleVScroll(WPARAM wParam, LPARAM lParam);
    static int CALLBACK CompareRecords(LPARAM first, LPARAM second, LPARAM self);
    bool OnHeaderNotify(NMHDR* hdr, LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ServeDisplayInfo(NMLVDISPINFO* info);
    void OnColumnClick(const NMLISTVIEW* click);
    void ResetHeaderFormats();
    void MakeSortImages();
    void OnFocusChange(bool gained);

    // Painting and hot tracking (list_base_paint.cpp).
    void SetColumn0Format(int format);
    LRESULT HandleSetExtendedStyle(DWORD mask, DWORD style);
    LRESULT HandleHitTest(LVHITTESTINFO* info);
    bool OnMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void UpdateHotItem(CPoint point);
    bool ToggleCheckAt(CPoint point);
    CRect SubItemRect(int item, int column, int kind);
    CRect StateIconRect(int item);
    bool ColumnZeroDisplayedFirst() const;
    bool ReadCell(int item, int column, Entry& cell);
    struct RowPaint;
    CRect FullRowFocusFrame(const CRect& bounds, const CRect& label) const;
    // The list's font underlined into the DC; the font it replaced, null when there is none to copy.
    HGDIOBJ SelectUnderlinedFont(CDC* dc, CFont* underlined);
    void DrawRowCell(RowPaint& paint, int position, int column, const LVCOLUMNA& info, Entry& shown,
                     const CRect& cellRect);
    // A selected or focused cell's highlight and colours; false when the cell is painted plain. The
    // label's highlight becomes the focus frame.
    bool PaintCellHighlight(RowPaint& paint, int position, bool isLabel, const CRect& cellRect,
                            int textWidth);
    // Without full-row selection the label is highlighted only around its text, as it is aligned.
    CRect LabelHighlight(const CRect& label, int textWidth) const;
    void MeasureRow(MEASUREITEMSTRUCT* measure) const;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void RepaintColumnZeroImages(const NMLVCUSTOMDRAW& draw);
    void RepaintAfterHorizontalScroll();

    int m_nStateIconMargin = 4;
    std::vector<std::unique_ptr<COLUMN_DATA>> m_columns;
    CImageList m_sortImages;
    int m_nSortState = 0;
    int m_nColumn0Format = LVCFMT_LEFT;
    bool m_bStateIconMarginKnown = false;
    DWORD m_dwExtendedStyle = 0;
    int m_nHotItem = -1;
    COLORREF m_crHot;
    HCURSOR m_hCurrentCursor = nullptr;
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hHandCursor = nullptr;
    PFNLVCOMPARE m_pfnCompare = nullptr;
    LPARAM m_lSortData = 0;
    bool m_bDisplayInfoBusy = false;
};
