// The clipboard of a grid carries the focus row's instrument, not cell text: the 8-byte record of
// its market word and code goes under the grid's own format (a zero byte would cut it short as
// text), and the code alone as text for other programs. Pasting takes text into editable cells.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "platform/base/global_memory.h"
#include "platform/window/clipboard_api.h"

#include <cstring>

namespace {

constexpr char kStockRecordFormat[] = "ZOVGridStock";

bool isDelimiter(char c) {
    return c == '\t' || c == ',' || c == '\n';
}

} // namespace

UINT CUOGridCtrl::StockClipboardFormat() {
    static const UINT format = RegisterClipboardFormat(kStockRecordFormat);
    return format;
}

BOOL CUOGridCtrl::CopyTextFromGrid() {
    const StockUserInfo* stock = GetFocusStock();
    if (stock == nullptr || !OpenClipboard(m_hWnd))
        return FALSE;
    EmptyClipboard();
    const CodeInfo& code = stock->code;
    const CString text = CodeInfoToText(&code);
    const bool copied =
        SetClipboardBytes(StockClipboardFormat(), &code, sizeof(CodeInfo)) &&
        SetClipboardBytes(CF_TEXT, static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()));
    CloseClipboard();
    return copied;
}

void CUOGridCtrl::OnEditCopy() {
    CopyTextFromGrid();
}

void CUOGridCtrl::OnEditCut() {
    if (!HasStyle(kGridEditable))
        return;
    CopyTextFromGrid();
    CutSelectedText();
}

void CUOGridCtrl::CutSelectedText() {
    if (!HasStyle(kGridEditable))
        return;
    POSITION pos = selectedCells.GetStartPosition();
    while (pos != nullptr) {
        DWORD key;
        CCellID cell;
        selectedCells.GetNextAssoc(pos, key, cell);
        if (IsValid(cell) && IsCellEditable(cell.row, cell.col)) {
            EmptyCell(GetCell(cell.row, cell.col), cell.row, cell.col);
            ModifyStyleFlags(kGridModified, FALSE);
        }
    }
    InvalidateGrid();
}

void CUOGridCtrl::OnEditPaste() {
    if (!HasStyle(kGridEditable))
        return;
    const CCellID target = IsValid(focusCell) ? focusCell : GetTopleftNonFixedCell();
    if (!IsValid(target) || !OpenClipboard(m_hWnd))
        return;
    CString text;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        const auto* bytes = static_cast<const char*>(GlobalLock(memory));
        if (bytes != nullptr)
            text = CString(bytes, static_cast<int>(strnlen(bytes, GlobalSize(memory))));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    if (!text.IsEmpty())
        PasteTextToGrid(target, text);
}

// Lines at "\n", fields at tabs, commas and line breaks; runs of delimiters count as one. An empty
// line followed by more text empties one cell; a final line break writes nothing.
BOOL CUOGridCtrl::PasteTextToGrid(CCellID cell, const CString& text) {
    if (!IsValid(cell) || !IsCellEditable(cell.row, cell.col))
        return FALSE;
    int lineIndex = 0;
    for (int from = 0; from < text.GetLength(); ++lineIndex) {
        int end = text.Find('\n', from);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(from, end - from);
        line.Remove('\r');
        from = end + 1;
        std::vector<CString> fields;
        for (int at = 0; at < line.GetLength();) {
            while (at < line.GetLength() && isDelimiter(line[at]))
                ++at;
            int stop = at;
            while (stop < line.GetLength() && !isDelimiter(line[stop]))
                ++stop;
            if (stop > at)
                fields.push_back(line.Mid(at, stop - at));
            at = stop;
        }
        if (fields.empty())
            fields.emplace_back();
        for (size_t j = 0; j < fields.size(); ++j) {
            const int row = cell.row + lineIndex;
            const int col = cell.col + static_cast<int>(j);
            if (!IsValid(row, col))
                continue;
            CString value = fields[j];
            value.Trim();
            SetItemText(row, col, value, 4);
            SetItemState(row, col, GetItemState(row, col) & ~kCellSelected);
            ModifyStyleFlags(kGridModified, FALSE);
        }
    }
    InvalidateGrid();
    return TRUE;
}
