// Editing the named list a table shows (the self-selected list or a block) from the table itself,
// and writing the list out as text.
#include "common/controls/zov_file_dialog_base.h"
#include "common/controls/zov_message_box.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/block_list_rewrite.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/file.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>

namespace {

// Codes may be padded with spaces to fill their field; trimming lets "USD   " compare equal to
// "USD".
CString TrimmedCode(const CodeInfo& code) {
    CString text = CodeInfoToText(&code);
    text.TrimRight();
    return text;
}

} // namespace

// Empty places such as the header's produce no line and are not counted. The market word is
// printed as a signed 16-bit number: 0x1101 gives 4353 and 0x8100 gives 33024 - 65536 = -32512.
CString CodeListExportText(const CUOGridTable::CodeList& list, int* lines) {
    CString text;
    int count = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const StockUserInfo* stock = list[i];
        if (stock == nullptr)
            continue;
        CString line;
        line.Format("%i %s %s\r\n", static_cast<int>(static_cast<short>(stock->code.market)),
                    static_cast<LPCSTR>(TrimmedCode(stock->code)), static_cast<LPCSTR>(stock->GetName()));
        text += line;
        ++count;
    }
    if (lines != nullptr)
        *lines = count;
    return text;
}

// A null stock means the focused one. The list is changed first, then the block file if save is
// set, then the rows, since both the file and the rows are built from m_codeList. Returns 0 when
// there is nothing to remove or the removal is refused.
int CUOGridTable::RemoveFromSelfSelect(int save, StockUserInfo* stock) {
    if (stock == nullptr)
        stock = GetFocusStock();
    if (stock == nullptr || m_codeList.GetSize() == 0)
        return 0;
    // Refused before anything is touched, so list and file stay as they were. In blocks with other
    // names the same code can be removed.
    if (TrimmedCode(stock->code) == "USD") {
        const CString block = m_tableParam.GetName();
        if (!block.IsEmpty() &&
            (block.CompareNoCase("综合板块") == 0 || block.CompareNoCase("悬浮看盘板块") == 0)) {
            ZovMessageBox(GetSafeHwnd(), "系统板块主力商品不能删除!", nullptr, MB_OK);
            return 0;
        }
    }
    for (INT_PTR i = 0; i < m_codeList.GetSize(); ++i) {
        // Compares pointers and stops at the first match, so an instrument listed twice keeps its
        // second place.
        if (m_codeList[i] == stock) {
            m_codeList.RemoveAt(i);
            break;
        }
    }
    if (save) {
        CString block = m_tableParam.GetName();
        if (block.IsEmpty())
            block = CPublicData::kSelfBlock;
        // The removed stock is named separately because the rewrite keeps codes of the file that
        // the list does not hold; without it the deleted code would count as one of those.
        RewriteBlockInListOrder(block, m_codeList, {stock});
    }
    TableUpdateParam update;
    update.flags = kTableUpdateRowsFromCodes;
    ApplyTableUpdate(&update);
    RequestData();
    // Nothing left but the header row's place: the host shows its current report afresh.
    if (m_codeList.GetSize() == fixedRowCount && GetParent() != nullptr)
        GetParent()->SendMessage(messages::ActiveTabChangedMessage(), 1, 0);
    return 1;
}

// A code list qualifies even without a name, as removal then falls back to the self-selected
// block. A block needs a name, or there would be no file to rewrite.
bool CUOGridTable::ShowsNamedList() const {
    const int kind = m_tableParam.flags & kListKindMask;
    return kind == kListKindCodes || (kind == kListKindBlock && m_tableParam.name[0] != 0);
}

// The commands handled here return TRUE even when the list may not be edited, so the caller sees
// them as dealt with.
BOOL CUOGridTable::OnSelfSelectCommand(UINT id) {
    switch (id) {
    case kRemoveFromSelfSelectCommand:
        if (ShowsNamedList()) {
            RemoveFromSelfSelect(1, nullptr);
            RefreshMiniQuoteWindow();
        }
        return TRUE;
    case kMoveToFrontCommand:
    case kMoveToEndCommand:
        if (ShowsNamedList())
            MoveCurrentStock(id == kMoveToFrontCommand ? 1 : 2);
        return TRUE;
    case kExportListCommand:
        ExportCodeList();
        return TRUE;
    default:
        return FALSE;
    }
}

// Moves the focused instrument to the front when where is 1, otherwise to the end. With the
// header's place first, C in _ A B C D is taken from index 3 and put at index 1, giving _ C A B D.
// A server-sorted table is left alone.
void CUOGridTable::MoveCurrentStock(int where) {
    if (IsServerSortInForce() || m_codeList.GetSize() == 0)
        return;
    StockUserInfo* stock = GetFocusStock();
    if (stock == nullptr)
        return;
    const CString code = TrimmedCode(stock->code);
    // Index 0 stays reserved for the header even if the grid has no fixed row.
    const int first = std::max(fixedRowCount, 1);
    INT_PTR found = -1;
    for (INT_PTR i = first; i < m_codeList.GetSize(); ++i) {
        if (m_codeList[i] != nullptr && TrimmedCode(m_codeList[i]->code).CompareNoCase(code) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return;
    m_codeList.RemoveAt(found);
    if (where == 1)
        m_codeList.InsertAt(first, stock);
    else
        m_codeList.Add(stock);
    const int kind = m_tableParam.flags & kListKindMask;
    // An unnamed list is reordered in memory alone; unlike removal, a move does not fall back to
    // the self-selected block.
    if ((kind == kListKindBlock || kind == kListKindCodes) && m_tableParam.name[0] != 0)
        RewriteBlockInListOrder(m_tableParam.GetName(), m_codeList);
    TableUpdateParam update;
    update.flags = kTableUpdateRowsFromCodes;
    ApplyTableUpdate(&update);
    SetCurPage(-1, TRUE);
    ShowCodeRow(stock->code);
    // The page that shows the instrument now may hold rows never asked for.
    RequestPageData(0, 0);
    if (kind == kListKindCodes)
        RefreshMiniQuoteWindow();
}

// In a paged table the search runs forward from the current page and loads pages as it goes, so
// earlier pages are not looked at, and a miss leaves the last page loaded.
BOOL CUOGridTable::ShowCodeRow(const CodeInfo& code) {
    if (!IsPaged()) {
        // The list can be longer than the grid while the deferred fill is pending, so the index is
        // held below both sizes.
        for (INT_PTR i = fixedRowCount; i < m_codeList.GetSize() && i < GetRowCount(); ++i) {
            if (m_codeList[i] != nullptr && m_codeList[i]->code == code) {
                SetFocusCell(static_cast<int>(i), fixedColumnCount);
                EnsureVisible(static_cast<int>(i), fixedColumnCount);
                InvalidateGrid();
                return TRUE;
            }
        }
        return FALSE;
    }
    for (;;) {
        int row = -1;
        if (FindRowByCode(code, &row) != nullptr) {
            SetFocusCell(row, fixedColumnCount);
            InvalidateGrid();
            return TRUE;
        }
        if (GetCurrentPage() + 1 >= GetPageCount())
            return FALSE;
        ++currentPage;
        LoadPage(GetCurPageInfo());
    }
}

// Writes the whole code list, not just the page on show. Returns the number of lines, or -1 when
// the dialog is cancelled or the file cannot be opened.
int CUOGridTable::ExportCodeList() {
    CString fileName;
    const GridFrameHooks& hooks = GetGridFrameHooks();
    if (hooks.currentPageName && GetActiveGridFrame() != nullptr)
        fileName = hooks.currentPageName();
    CZovFileDialogBase dialog(FALSE, "txt", fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              "文本文件(*.txt)|*.txt||", this);
    if (dialog.DoModal() != IDOK)
        return -1;
    BeginWaitCursor();
    int lines = 0;
    const CString text = CodeListExportText(m_codeList, &lines);
    CFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeCreate | CFile::modeWrite)) {
        EndWaitCursor();
        ZovMessageBox(GetSafeHwnd(), "导出板块失败, 请重试!", nullptr, MB_OK);
        return -1;
    }
    file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
    file.Close();
    EndWaitCursor();
    return lines;
}

int CUOGridTable::RemoveSelectedFromBlock(const CString& name) {
    if (name.IsEmpty())
        return 0;
    // A row is chosen when its first cell is marked selected. The rows are noted before any goes, as
    // deleting a row resets the selection; they go from the bottom up.
    std::vector<int> chosen;
    for (int row = GetRowCount() - 1; row >= fixedRowCount; --row)
        if (GetItemState(row, 0) & kCellSelected)
            chosen.push_back(row);
    std::vector<const StockUserInfo*> removed;
    // chosen runs from the bottom up, so deleting row 3 leaves the noted row 2 valid. The stock is
    // read before DeleteRow, after which that number may belong to another row.
    for (int row : chosen) {
        StockUserInfo* stock = GetStockByRow(row);
        removed.push_back(stock);
        DeleteRow(row);
        // The list loses it too, or the next fill from the list would bring the row back.
        for (INT_PTR i = 0; stock != nullptr && i < m_codeList.GetSize(); ++i) {
            if (m_codeList[i] == stock) {
                m_codeList.RemoveAt(i);
                break;
            }
        }
    }
    CodeList remaining;
    for (int row = fixedRowCount; row < GetRowCount(); ++row) {
        if (StockUserInfo* stock = GetStockByRow(row))
            remaining.Add(stock);
    }
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    // Passing the removed stocks separates them from codes the table never showed: those stay in
    // the block, these go.
    RewriteBlockInListOrder(name, remaining, removed);
    return 0;
}
