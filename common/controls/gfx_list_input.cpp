// The list's input side: the reflected list-view notifications (rows painted and measured, header
// clicks, clicks on cells), the header's resize rules and context menu, the menu's commands, and the
// window messages whose values the list keeps for itself.
#include <algorithm>

#include "common/controls/gfx_customize_column_dlg.h"
#include "common/controls/gfx_format_column_dlg.h"
#include "common/controls/gfx_list_ctrl.h"
#include "common/controls/gfx_popup_menu.h"
#include "common/controls/gfx_sort_class.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"

namespace {

// How far a cell's text stands from its left edge, for the tip over it.
constexpr int kTipTextOffset = 6;
// Columns but the first never get narrower than this by a header drag.
constexpr int kNarrowestColumn = 16;
// Columns narrower than this are not scrolled into view.
constexpr int kNarrowestVisibleColumn = 5;

} // namespace

BOOL CGfxListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->itemHeight =
            static_cast<UINT>(m_categories ? m_categoryRowHeight : m_rowHeight);
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == LVN_COLUMNCLICK) {
            OnHeaderClick(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        if (hdr->code == LVN_KEYDOWN) {
            const WORD key = reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey;
            if (key == VK_LEFT || key == VK_RIGHT)
                MoveFocusColumn(key == VK_LEFT ? -1 : 1);
            if (pResult)
                *pResult = key == VK_LEFT || key == VK_RIGHT;
            return TRUE;
        }
        if (hdr->code == LVN_GETDISPINFO && (m_textProvider || m_recordset)) {
            OnCallbackText(reinterpret_cast<NMLVDISPINFO*>(lParam));
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        if (hdr->code == NM_DBLCLK && m_categories) {
            SetFocus();
            const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(lParam);
            LVHITTESTINFO hit{};
            hit.pt = activate->ptAction;
            const int row = SubItemHitTest(&hit);
            const bool toggles = IsCategoryRow(row) && hit.iSubItem != 0;
            if (toggles)
                ToggleCategory(row);
            if (pResult)
                *pResult = toggles;
            return toggles;
        }
        if (hdr->code == NM_CLICK) {
            OnClick(reinterpret_cast<NMITEMACTIVATE*>(lParam)->ptAction);
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CGfxListCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_ERASEBKGND: {
        if (m_bkBitmap != nullptr) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        CRect client;
        GetClientRect(&client);
        HBRUSH brush = ::CreateSolidBrush(m_textBackColor);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        ::DeleteObject(brush);
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    case WM_PAINT: {
        LRESULT result = DefWindowProc(message, wParam, lParam);
        if (GetItemCount() == 0)
            PaintEmptyText();
        if (m_style & GLS_SHOWSCROLLBARS)
            EnableScrollBar(SB_HORZ, RowsOverflowSideways() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    case WM_SIZE: {
        LRESULT result = DefWindowProc(message, wParam, lParam);
        m_clientWidth = LOWORD(lParam);
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        // The list view focuses the row at the press; the click that follows needs to know whether
        // it was focused before.
        LVHITTESTINFO hit{};
        hit.pt = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const int row = SubItemHitTest(&hit);
        m_pressOnFocusedRow = row >= 0 && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED);
        SetFocus();
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        SetFocus();
        break;
    case WM_MOUSEMOVE:
        if (!OfferCellTip(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), wParam))
            return TRUE;
        break;
    case WM_DESTROY:
        m_tip.DestroyWindow();
        break;
    case kGfxNextCellMessage:
        OnNextCell(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
        if (pResult)
            *pResult = 0;
        return TRUE;
    case LVM_SETTEXTCOLOR:
        m_textColor = static_cast<COLORREF>(lParam);
        break;
    case LVM_SETTEXTBKCOLOR:
        m_textBackColor = static_cast<COLORREF>(lParam);
        break;
    case LVM_SETBKCOLOR:
        m_backColor = static_cast<COLORREF>(lParam);
        break;
    default:
        break;
    }
    return CListCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CGfxListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (m_header.m_hWnd && hdr->hwndFrom == m_header.m_hWnd && OnHeaderNotify(hdr, pResult))
        return TRUE;
    // The in-place editors speak for the list itself.
    if (hdr->hwndFrom == m_hWnd && hdr->code == LVN_ENDLABELEDITA) {
        OnEndLabelEdit(*reinterpret_cast<const NMLVDISPINFO*>(lParam));
        *pResult = 0;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

// True when the notification is answered here and goes no further.
bool CGfxListCtrl::OnHeaderNotify(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    switch (hdr->code) {
    case HDN_BEGINTRACK:
        if (m_header.m_fixedWidth.Has(GetColumnId(nm->iItem))) {
            *result = TRUE;
            return true;
        }
        SetFocus();
        return false;
    case HDN_ITEMCHANGING:
        if (nm->iItem > 0 && nm->pitem && (nm->pitem->mask & HDI_WIDTH) &&
            nm->pitem->cxy < kNarrowestColumn) {
            *result = TRUE;
            return true;
        }
        return false;
    case NM_RCLICK:
        ShowHeaderMenu();
        return false;
    default:
        return false;
    }
}

void CGfxListCtrl::ShowHeaderMenu() {
    CPoint at;
    ::GetCursorPos(&at);
    HDHITTESTINFO hit{};
    hit.pt = at;
    m_header.ScreenToClient(&hit.pt);
    m_menuColumn = m_header.HitTest(&hit);
    if (!(hit.flags & (HHT_ONHEADER | HHT_ONDIVIDER)))
        m_menuColumn = -1;
    CGfxPopupMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kGfxSortAscendingCommand, "升序");
    menu.AppendMenu(MF_STRING, kGfxSortDescendingCommand, "降序");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kGfxChooseColumnsCommand, "显示列/字段");
    menu.AppendMenu(MF_STRING, kGfxFormatColumnsCommand, "列格式设置");
    for (UINT id : {kGfxSortAscendingCommand, kGfxSortDescendingCommand, kGfxChooseColumnsCommand,
                    kGfxFormatColumnsCommand})
        menu.EnableMenuItem(id, CommandEnabled(id) ? MF_ENABLED : MF_GRAYED);
    menu.LoadToolBarImages(kGfxMenuImages);
    menu.MakeOwnerDrawn(&menu);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
    menu.DestroyMenu();
}

bool CGfxListCtrl::CommandEnabled(UINT id) const {
    if (id == kGfxSortAscendingCommand || id == kGfxSortDescendingCommand)
        return (m_style & GLS_SORTABLE) != 0;
    if (id == kGfxChooseColumnsCommand)
        return m_columns != nullptr && m_recordset == nullptr;
    return m_columns != nullptr;
}

BOOL CGfxListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == kGfxSortAscendingCommand || id == kGfxSortDescendingCommand) {
        SetFocus();
        if (m_menuColumn < 0 || m_menuColumn >= GetColumnCount() || !(m_style & GLS_SORTABLE))
            return TRUE;
        const CGfxColumnManager::CGfxColumn* column =
            m_columns ? m_columns->ColumnOfId(GetColumnId(m_menuColumn)) : nullptr;
        if (!column || !(column->flags & kGfxColSortable))
            return TRUE;
        SortColumn(m_menuColumn, id == kGfxSortAscendingCommand);
        return TRUE;
    }
    if (id == kGfxChooseColumnsCommand && CommandEnabled(id)) {
        ChooseColumns();
        return TRUE;
    }
    if (id == kGfxFormatColumnsCommand && CommandEnabled(id)) {
        m_columns->ReadFromList(*this);
        CGfxFormatColumnDlg format(m_columns.get(), this);
        if (format.DoModal() == IDOK)
            m_columns->ApplyToList(*this);
        return TRUE;
    }
    return CListCtrl::OnCommand(wParam, lParam);
}

void CGfxListCtrl::OnHeaderClick(int position) {
    if (!(m_style & GLS_SORTABLE))
        return;
    if (m_columns && !m_recordset) {
        const CGfxColumnManager::CGfxColumn* column = m_columns->ColumnOfId(GetColumnId(position));
        if (column && !(column->flags & kGfxColSortable))
            return;
    }
    SortColumn(position, !m_header.IsSortAscending(position));
}

void CGfxListCtrl::SortColumn(int position, bool ascending) {
    if (m_recordset) {
        SortRecordset(position, ascending);
        return;
    }
    m_header.SetSortColumn(position, ascending);
    const int id = GetColumnId(position);
    // The rows are sorted as plain rows, then put under their categories again.
    if (m_categories)
        m_categories->RestoreRows(*this);
    {
        CSortClass sort(*this, position, ColumnHas(id, kGfxColNumber), ColumnHas(id, kGfxColCurrency),
                        [this](int item, int subItem) {
                            CString text;
                            GetItemTextEx(item, subItem, text);
                            return text;
                        });
        sort.Sort(ascending);
    }
    if (m_categories) {
        m_categories->BuildCategories(*this);
        return;
    }
    POSITION selected = GetFirstSelectedItemPosition();
    if (selected)
        EnsureVisible(GetNextSelectedItem(selected), FALSE);
    Invalidate();
}

bool CGfxListCtrl::OfferCellTip(CPoint at, WPARAM buttons) {
    if (!(m_style & GLS_CELLTIPS) || (buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) || !m_tip.m_hWnd ||
        ::GetFocus() != m_hWnd)
        return true;
    LVHITTESTINFO hit{};
    hit.pt = at;
    const int row = SubItemHitTest(&hit);
    if (row < 0) {
        m_tipCell = {-1, -1};
        return true;
    }
    if (m_categories && (hit.iSubItem == 0 || IsCategoryRow(row)))
        return false;
    const int id = hit.iSubItem;
    if (ColumnHas(id, kGfxColImage))
        return true;
    CRect cell;
    GetSubItemRect(row, id, LVIR_BOUNDS, cell);
    CRect client;
    GetClientRect(&client);
    cell.right = std::min(cell.right, client.right);
    --cell.top;
    int offset = kTipTextOffset;
    if (ShownPosition(id) == 0) {
        CRect label;
        GetItemRect(row, &label, LVIR_LABEL);
        offset = label.left - cell.left + 3;
    }
    // One showing per stay in a cell: the moves the tip hands back, or that its hiding makes, do
    // not bring it up again until the mouse has been in another cell.
    const std::pair<int, int> under{row, id};
    if (under == m_tipCell)
        return true;
    m_tipCell = under;
    CString text;
    GetItemTextEx(row, id, text);
    m_tip.ShowTip(cell, text, offset - 1);
    return true;
}

void CGfxListCtrl::OnClick(POINT at) {
    LVHITTESTINFO hit{};
    const int row = HitTestEx(at, &hit.iSubItem);
    if (row < 0)
        return;
    if (IsCategoryRow(row) && hit.iSubItem == 0) {
        ToggleCategory(row);
        return;
    }
    if (hit.iSubItem != m_focusColumn) {
        m_focusColumn = hit.iSubItem;
        Invalidate(FALSE);
    }
    if (!m_pressOnFocusedRow)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else if (!IsCategoryRow(row))
        EditCell(row, hit.iSubItem, true);
}

// The chooser starts from the order and widths on screen; its OK applies and saves the choice, its
// restore button forgets the stored one.
void CGfxListCtrl::ChooseColumns() {
    m_columns->ReadFromList(*this);
    CGfxCustomizeColumnDlg chooser(m_columns.get(), this);
    if (chooser.DoModal() != IDOK || !GetParent())
        return;
    if (chooser.RestoreDefaults()) {
        m_columns->ClearStored();
        return;
    }
    m_columns->ApplyToList(*this);
    m_columns->SaveCurrent(*this);
}

// Left and Right move the focus cell within the focused row, never past either end.
void CGfxListCtrl::MoveFocusColumn(int step) {
    const int target = m_focusColumn + step;
    if ((step < 0 && m_focusColumn <= 0) || (step > 0 && target >= GetColumnCount()))
        return;
    m_focusColumn = target;
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0 && EnsureColumnVisible(target))
        RedrawItems(focused, focused);
}

bool CGfxListCtrl::RowsOverflowSideways() const {
    CRect first, client;
    if (GetItemCount() == 0 || !GetItemRect(0, &first, LVIR_BOUNDS))
        return false;
    GetClientRect(&client);
    return first.Width() >= client.Width();
}

int CGfxListCtrl::ColumnLeft(int column) const {
    int left = -GetScrollPos(SB_HORZ);
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    return left;
}

bool CGfxListCtrl::EnsureColumnVisible(int column) {
    if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) < kNarrowestVisibleColumn)
        return false;
    CRect client;
    GetClientRect(&client);
    const int left = ColumnLeft(column);
    const int right = left + GetColumnWidth(column);
    if (left < client.left)
        Scroll(CSize(left - client.left, 0));
    else if (right > client.right)
        Scroll(CSize(right - client.right, 0));
    return true;
}

int CGfxListCtrl::HitTestEx(CPoint point, int* column) const {
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int answer = const_cast<CGfxListCtrl*>(this)->HitTest(&hit);
    if (column != nullptr)
        *column = 0;
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return answer;
    const int top = GetTopIndex();
    const int last = std::min(top + GetCountPerPage() + 1, GetItemCount());
    for (int row = std::max(top, 0); row < last; ++row) {
        CRect bounds;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        if (!bounds.PtInRect(point))
            continue;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int left = ColumnLeft(c);
            if (point.x >= left && point.x <= left + GetColumnWidth(c)) {
                if (column != nullptr)
                    *column = c;
                return row;
            }
        }
    }
    return -1;
}
