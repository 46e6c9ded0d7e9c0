#pragma once
// What the multi-column owner-drawn combo boxes share: a record per row holding the texts of the
// columns after the first, a colour, an image, a bold flag and a caller value; the column widths; and
// the row drawing with thin grey separators between the columns.
#include <map>

#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"

class CImageList;

struct ComboItemData {
    COLORREF textColour = 0;
    int image = -1;
    // Column 1 and up; column 0 is the row's list text.
    std::map<int, CString> columns;
    int bold = 0;
    DWORD_PTR userValue = 0;
};

class CComboBoxRows : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxRows)
public:
    CComboBoxRows();
    ~CComboBoxRows() override;

    // The row's record, made on first use; null for an invalid index.
    ComboItemData* GetItemRecord(int index);
    void SetItemColor(int index, COLORREF colour);
    void SetItemImage(int index, int image);
    void SetItemBold(int index, BOOL bold);
    // Column 1 and up; no repaint.
    void SetItemText(int index, int column, LPCTSTR text);
    CString GetItemText(int index, int column);
    void SetItemUserData(int index, DWORD_PTR value);
    DWORD_PTR GetItemUserData(int index);
    void SetColumnWidth(int column, int width);
    void SetColumnCount(int count);
    int GetColumnCount() const { return static_cast<int>(m_columnWidths.GetSize()); }
    void SetImageList(CImageList* images) { m_images = images; }
    void ShowImages(bool show) { m_showImages = show; }

    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // One row as the drawing sees it.
    struct RowDraw {
        HDC dc;
        CRect text;
        const ComboItemData* record;
        CString listText;
        bool selected;
    };
    // Fills the row, sets the colours and hands the row to DrawRow; the colours are put back after.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void DrawRow(RowDraw& row) = 0;
    // The separators and cells; spanOf gives a column's width, inset moves the cells in.
    template <typename SpanOf> void DrawColumns(const RowDraw& row, SpanOf spanOf, int inset) const;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    CArray<int, int> m_columnWidths;
    CImageList* m_images = nullptr;
    bool m_showImages = true;

private:
    void freeRecords();
};

template <typename SpanOf>
void CComboBoxRows::DrawColumns(const RowDraw& row, SpanOf spanOf, int inset) const {
    static constexpr UINT kCellFormat = DT_SINGLELINE | DT_VCENTER;
    const int count = GetColumnCount();
    if (count < 2) {
        CRect cell = row.text;
        ::DrawText(row.dc, row.listText, -1, &cell, kCellFormat);
        return;
    }
    HPEN pen = ::CreatePen(PS_SOLID, 0, RGB(192, 192, 192));
    HGDIOBJ previous = ::SelectObject(row.dc, pen);
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const int width = spanOf(i);
        const int left = row.text.left + x, right = left + width;
        const bool last = i == count - 1;
        if (!last) {
            ::MoveToEx(row.dc, right, row.text.top, nullptr);
            ::LineTo(row.dc, right, row.text.bottom);
        }
        CRect cell(left + 1, row.text.top, last ? row.text.right : right, row.text.bottom);
        if (inset) {
            if (i > 0)
                cell.left += inset;
            cell.right -= inset;
        }
        if (i == 0) {
            ::DrawText(row.dc, row.listText, -1, &cell, kCellFormat);
        } else if (row.record) {
            auto found = row.record->columns.find(i);
            if (found != row.record->columns.end())
                ::DrawText(row.dc, found->second, -1, &cell, kCellFormat);
        }
        x += width;
    }
    ::SelectObject(row.dc, previous);
    ::DeleteObject(pen);
}
