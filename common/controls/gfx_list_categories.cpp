// The list in category mode: the rows grouped under category rows with a plus or minus box, toggled
// by a click in the first column, Enter or a double-click; item rows indented by the first column,
// their texts cut with "..." where they do not fit.
#include <algorithm>

#include "common/controls/gbk_text_cut.h"
#include "common/controls/gfx_list_ctrl.h"
#include "common/controls/gfx_list_drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr int kExpandColumnWidth = 18;
constexpr int kBoxSize = 12;
constexpr int kCaptionIndent = 20;
constexpr int kExpandedUnderlineIndent = 16;
constexpr int kCellInset = 6;
constexpr UINT kCaptionFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER;
constexpr UINT kCategoryCellFormat = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER;
constexpr char kEllipsis[] = "...";

void Frame3d(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    GfxFill(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    GfxFill(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    GfxFill(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    GfxFill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

int TextWidth(HDC dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    return size.cx;
}

} // namespace

CString CGfxListCtrl::FitText(HDC dc, const CString& text, int width, int offset) {
    const int room = width - offset;
    if (TextWidth(dc, text) <= room)
        return text;
    const int ellipsis = TextWidth(dc, kEllipsis);
    std::string kept = static_cast<LPCTSTR>(text);
    while (!kept.empty()) {
        kept = CutGbkText(kept, kept.size() - 1);
        if (TextWidth(dc, kept.c_str()) + ellipsis <= room)
            break;
    }
    return CString(kept.c_str()) + kEllipsis;
}

CGfxCategoryManager* CGfxListCtrl::CreateCategoryManager() {
    if (!m_categories)
        m_categories = std::make_unique<CGfxCategoryManager>();
    return m_categories.get();
}

void CGfxListCtrl::SetCategoryCallbacks(CGfxCategoryManager::RowCallback itemCallback,
                                        CGfxCategoryManager::BulkCallback recordsetCallback) {
    m_itemCategoryCallback = std::move(itemCallback);
    m_recordsetCategoryCallback = std::move(recordsetCallback);
}

void CGfxListCtrl::EnableCategories(bool on) {
    if (on) {
        SetFocus();
        CreateCategoryManager();
        if (m_recordset)
            m_categories->SetCallbacks(nullptr, m_recordsetCategoryCallback);
        else
            m_categories->SetCallbacks(m_itemCategoryCallback, nullptr);
        if (GetColumnCount() > 0 && GetColumnId(0) == 0 && GetColumnWidth(0) == 0)
            SetColumnWidth(0, kExpandColumnWidth);
        m_categories->BuildCategories(*this);
        return;
    }
    if (!m_categories)
        return;
    if (GetColumnCount() > 0 && GetColumnId(0) == 0 && GetColumnWidth(0) == kExpandColumnWidth)
        SetColumnWidth(0, 0);
    m_categories->RestoreRows(*this);
    m_categories.reset();
}

bool CGfxListCtrl::IsCategoryRow(int item) const {
    return m_categories && item >= 0 && item < GetItemCount() &&
           m_categories->FindCategoryOfData(GetItemData(item)) >= 0;
}

void CGfxListCtrl::ToggleCategory(int row) {
    const int index = m_categories ? m_categories->FindCategoryOfData(GetItemData(row)) : -1;
    if (index < 0)
        return;
    CGfxCategoryManager::Category& category = m_categories->GetCategory(index);
    if (category.expanded) {
        m_categories->CollapseCategory(row, *this);
        Invalidate();
    } else {
        m_categories->ExpandCategory(index, row, *this);
    }
    category.expanded = !category.expanded;
    CRect cell;
    GetItemRect(row, &cell, LVIR_BOUNDS);
    cell.right = cell.left + GetColumnWidth(0) + 1;
    ++cell.bottom;
    InvalidateRect(&cell, FALSE);
}

void CGfxListCtrl::DrawCategorizedItem(LPDRAWITEMSTRUCT draw) {
    HDC dc = draw->hDC;
    const RowStart row = StartRow(*draw);
    const int category = m_categories->FindCategoryOfData(GetItemData(row.item));
    const COLORREF rowText =
        row.highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF oldText = ::SetTextColor(dc, rowText);
    HGDIOBJ oldPen = ::SelectObject(dc, m_greyPen);
    HGDIOBJ oldFont = ::SelectObject(dc, m_fonts.normal);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    if (row.highlighted)
        GfxFill(dc, row.bounds, m_highlightColor);
    else
        GfxFill(dc, row.bounds, category >= 0 ? m_faceColor : m_textBackColor);
    DrawRowImages(dc, row);
    if (category >= 0)
        PaintCategoryRow(dc, row.item, row.bounds, category, rowText);
    else
        PaintCategorizedCells(dc, row.item, row.bounds, row.clip, row.focusedRow, rowText);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldText);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldFont);
}

void CGfxListCtrl::PaintCategoryRow(HDC dc, int item, const CRect& bounds, int category, COLORREF rowText) {
    const bool expanded = m_categories->GetCategory(category).expanded;
    RECT box{bounds.left + 3, bounds.top + (bounds.Height() - kBoxSize) / 2, 0, 0};
    box.right = box.left + kBoxSize;
    box.bottom = box.top + kBoxSize;
    Frame3d(dc, box, RGB(255, 255, 255), RGB(0, 0, 0));
    const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    Frame3d(dc, inner, RGB(0xC0, 0xC0, 0xC0), RGB(0x80, 0x80, 0x80));
    GfxFill(dc, {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1}, RGB(0xC0, 0xC0, 0xC0));
    const int innerTop = box.top + 2;
    GfxFill(dc, {bounds.left + 5, innerTop + 3, bounds.left + 12, innerTop + 4}, RGB(0, 0, 0));
    if (!expanded)
        GfxFill(dc, {bounds.left + 8, innerTop, bounds.left + 9, innerTop + 7}, RGB(0, 0, 0));
    const int underlineFrom = expanded ? bounds.left + kExpandedUnderlineIndent : bounds.left;
    GfxLine(dc, underlineFrom, bounds.bottom - 1, bounds.right - 1, bounds.bottom - 1);
    ::SetTextColor(dc, rowText);
    RECT caption{bounds.left + kCaptionIndent, bounds.top, bounds.right, bounds.bottom};
    ::DrawText(dc, GetItemText(item, 0), -1, &caption, kCaptionFormat);
}

void CGfxListCtrl::PaintCategorizedCells(HDC dc, int item, const CRect& bounds, const RECT& clip,
                                         bool focusedRow, COLORREF rowText) {
    const int indent = bounds.left + GetColumnWidth(0);
    GfxFill(dc, {0, bounds.top, indent, bounds.bottom}, m_faceColor);
    GfxLine(dc, indent - 1, bounds.top, indent - 1, bounds.bottom);
    const DWORD data = static_cast<DWORD>(GetItemData(item));
    int left = indent;
    for (int column = 1; column < GetColumnCount(); ++column) {
        const int width = GetColumnWidth(column);
        const RECT cell{left, bounds.top, left + width, bounds.bottom};
        left += width;
        if (cell.left > clip.right)
            break;
        if (cell.right < clip.left)
            continue;
        const bool focusCell = (m_style & GLS_FOCUSCELL) && m_focusColumn == column && focusedRow;
        if (focusCell)
            GfxFill(dc, cell, m_textBackColor);
        const int id = GetColumnId(column);
        CString text;
        GetItemTextEx(item, id, text, &data);
        if (!text.IsEmpty()) {
            LXHDREX record = CellRecord(item, id, data);
            record.csText = text;
            ::SetTextColor(dc, focusCell ? ::GetSysColor(COLOR_BTNTEXT) : rowText);
            ApplyCellInfo(record, dc);
            RECT area{cell.left + kCellInset, cell.top, cell.right - kCellInset, cell.bottom};
            const CString shown = FitText(dc, text, area.right - area.left, 0);
            ::DrawText(dc, shown, -1, &area, kCategoryCellFormat | ColumnAlignment(column));
            ::SelectObject(dc, m_fonts.normal);
            ::SetTextColor(dc, rowText);
        }
        if (m_style & GLS_VERTGRID)
            GfxLine(dc, cell.right - 1, bounds.bottom - 1, cell.right - 1, bounds.top - 1);
    }
    if (m_style & GLS_HORZGRID)
        GfxLine(dc, indent, bounds.bottom - 1, bounds.right - 1, bounds.bottom - 1);
    if (focusedRow && ::GetFocus() == m_hWnd) {
        RECT frame{indent, bounds.top, bounds.right, bounds.bottom - 1};
        ::DrawFocusRect(dc, &frame);
    }
}
