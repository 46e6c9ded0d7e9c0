// In-place cell editing of the list: which editor opens on which cell, the editors' next-cell
// message, and the committed text handed to the owner before it reaches the cell.
#include <algorithm>
#include <memory>
#include <vector>

#include "common/controls/gfx_in_combo.h"
#include "common/controls/gfx_in_edit.h"
#include "common/controls/gfx_list_ctrl.h"

namespace {

// Columns this narrow or narrower get no editor.
constexpr int kNarrowestEditable = 4;
// What a choices record asks the owner for.
constexpr DWORD kGfxChoicesRequest = 128;

} // namespace

bool CGfxListCtrl::IsEditable(int columnId) const {
    return ColumnHas(columnId, kGfxColEdit) || ColumnHas(columnId, kGfxColDropList) ||
           ColumnHas(columnId, kGfxColDropDown);
}

CWnd* CGfxListCtrl::EditCell(int item, int column, bool startedByClick) {
    const int id = GetColumnId(column);
    if (ColumnHas(id, kGfxColEdit))
        return EditSubItem(item, column, startedByClick);
    if (ColumnHas(id, kGfxColDropList))
        return EditSubItemCombo(item, column, false, startedByClick);
    if (ColumnHas(id, kGfxColDropDown))
        return EditSubItemCombo(item, column, true, startedByClick);
    return nullptr;
}

bool CGfxListCtrl::EditorRect(int item, int column, int rightMargin, CRect& rect) {
    if (!EnsureVisible(item, TRUE))
        return false;
    EnsureColumnVisible(column);
    if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) <= kNarrowestEditable)
        return false;
    CRect bounds, client;
    GetItemRect(item, &bounds, LVIR_BOUNDS);
    GetClientRect(&client);
    int left = bounds.left;
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    rect = CRect(left + 6, bounds.top + 1, 0, bounds.bottom - 2);
    rect.right = std::min(rect.left + GetColumnWidth(column) - rightMargin, static_cast<int>(client.right));
    return true;
}

// The owner names the choices; without its answer the cell gets no editor.
CWnd* CGfxListCtrl::EditSubItemCombo(int item, int column, bool editable, bool startedByClick) {
    CRect rect;
    if (!EditorRect(item, column, 6, rect))
        return nullptr;
    const int id = GetColumnId(column);
    CString text;
    GetItemTextEx(item, id, text);
    LXHDREX record = OwnerRecord(kGfxCellChoices, item, id);
    record.dwRequest = kGfxChoicesRequest;
    record.csText = text;
    auto choices = std::make_unique<CStringArray>();
    record.pStringList = choices.get();
    if (!SendCellNotify(&record))
        return nullptr;
    auto* combo = new CGfxInCombo(item, column, text, choices.release(), editable, startedByClick);
    const EditorLook look = AskEditorLook(item, id, m_textColor);
    combo->SetTextColour(look.colour);
    return combo->CreateOver(rect, this, look.font) ? combo : nullptr;
}

LXHDREX CGfxListCtrl::OwnerRecord(int kind, int item, int columnId) const {
    LXHDREX record;
    record.iNotifyCode = kind;
    record.iCtrlId = NotifyId();
    record.iItem = item;
    record.iSubItem = columnId;
    record.dwItemData = static_cast<DWORD>(GetItemData(item));
    return record;
}

CGfxListCtrl::EditorLook CGfxListCtrl::AskEditorLook(int item, int columnId, COLORREF colour) {
    EditorLook look{m_fonts.normal, colour, false};
    if (!(m_style & GLS_CELLINFO))
        return look;
    LXHDREX record = CellRecord(item, columnId, static_cast<DWORD>(GetItemData(item)));
    record.dwFlag = 0;
    if (!SendCellNotify(&record))
        return look;
    look.font =
        (record.dwFlag & kGfxAnswerFont) && record.hfText ? record.hfText : m_fonts.ForAnswer(record.dwFlag);
    if (record.dwFlag & kGfxAnswerTextColor) {
        look.colour = record.cr;
        look.coloured = true;
    }
    return look;
}

CWnd* CGfxListCtrl::EditSubItem(int item, int column, bool startedByClick) {
    CRect rect;
    if (!EditorRect(item, column, 12, rect))
        return nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE;
    const UINT align = ColumnAlignment(column);
    if (align == DT_RIGHT)
        style |= ES_MULTILINE | ES_RIGHT;
    else if (align == DT_CENTER)
        style |= ES_MULTILINE | ES_CENTER;
    CString text;
    GetItemTextEx(item, GetColumnId(column), text);
    auto* editor = new CGfxInEdit(item, column, text, startedByClick);
    const EditorLook look = AskEditorLook(item, GetColumnId(column), m_textColor);
    if (!editor->CreateOver(style, rect, this, look.font))
        return nullptr;
    if (look.coloured)
        editor->SetTextColour(look.colour);
    return editor;
}

BOOL CGfxListCtrl::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN ||
        !(m_style & (GLS_ENTEREDIT | GLS_ENTERNOTIFY)))
        return CListCtrl::PreTranslateMessage(msg);
    POSITION at = GetFirstSelectedItemPosition();
    const int item = at ? GetNextSelectedItem(at) : -1;
    if (IsCategoryRow(item)) {
        ToggleCategory(item);
        return TRUE;
    }
    if (item >= 0 && m_focusColumn >= 0 && (m_style & GLS_ENTEREDIT) && EditCell(item, m_focusColumn, false))
        return TRUE;
    if (m_style & GLS_ENTERNOTIFY) {
        NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(NotifyId()), static_cast<UINT>(NM_DBLCLK)};
        CWnd* target = m_notifyTarget ? m_notifyTarget : GetParent();
        if (target)
            target->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

// The owner sees every committed text first; one it answers is written as the owner left it, one
// it does not becomes a callback cell the owner fills when it is drawn.
void CGfxListCtrl::OnEndLabelEdit(const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return;
    const int id = GetColumnId(info.item.iSubItem);
    std::vector<int> items;
    if ((m_style & GLS_EDITALLSELECTED) && GetSelectedCount() >= 2) {
        for (POSITION at = GetFirstSelectedItemPosition(); at;)
            items.push_back(GetNextSelectedItem(at));
    } else {
        items.push_back(info.item.iItem);
    }
    for (int item : items) {
        LXHDREX record = OwnerRecord(kGfxCellCommitted, item, id);
        record.csText = info.item.pszText;
        if (SendCellNotify(&record))
            SetItemTextEx(item, id, record.dwItemData, record.csText);
        else
            SetItemTextCallback(item, id, record.dwItemData);
    }
    if (items.size() > 1)
        SetFocus();
}

void CGfxListCtrl::Reselect(int from, int to) {
    if (GetSelectedCount() == 1 && from != to && from >= 0)
        SetItemState(from, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CGfxListCtrl::OnNextCell(int code, const int* cell) {
    const int columns = GetColumnCount(), rows = GetItemCount();
    if (code == kGfxNextCell || code == kGfxPreviousCell) {
        int row = cell[0], column = cell[1];
        const int step = code == kGfxNextCell ? 1 : -1;
        do {
            column += step;
            if (column >= columns) {
                column = 0;
                ++row;
            } else if (column < 0) {
                column = columns - 1;
                --row;
            }
            if (row < 0 || row >= rows)
                return;
        } while (!IsEditable(GetColumnId(column)));
        m_focusColumn = column;
        if (GetSelectedCount() == 1 && !(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
            SetItemState(-1, 0, LVIS_SELECTED);
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EditCell(row, column, false);
        return;
    }
    if (code == kGfxLeftCell || code == kGfxRightCell) {
        m_focusColumn = std::clamp(m_focusColumn + (code == kGfxLeftCell ? -1 : 1), 0, columns - 1);
        Invalidate(FALSE);
        return;
    }
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    const int target = focused + (code == kGfxRowAbove ? -1 : 1);
    if (focused < 0 || target < 0 || target >= rows)
        return;
    Reselect(focused, target);
}
