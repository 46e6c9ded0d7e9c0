// Keys, characters, automatic page turning and moving rows of a report table.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_tab_ctrl.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/grid/block_list_rewrite.h"
#include "lmr/grid/def_right_base.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_splitter_wnd.h"

namespace {

constexpr UINT kPageTurnLineMs = 3000;
// Characters handed to the page frame's code entry carry this in place of a repeat count.
constexpr LPARAM kForwardedCharFlags = static_cast<LPARAM>(0xFFFF0000u);

// The windows that may answer a table's keys first: splitters, tab controls, the right-side panels
// and the library's dialogs.
bool OffersKeysToParent(CWnd* parent) {
    return parent != nullptr &&
           (parent->IsKindOf(RUNTIME_CLASS(CUOSplitterWnd)) || parent->IsKindOf(RUNTIME_CLASS(CZovTabCtrl)) ||
            parent->IsKindOf(RUNTIME_CLASS(CDefRightBase)) ||
            parent->IsKindOf(RUNTIME_CLASS(CZovBaseDialog)));
}

void SendToActivePageFrame(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd* frame = GetActiveGridFrame())
        frame->SendMessage(message, wParam, lParam);
}

} // namespace

// The parent, if it is one of the listed kinds, is asked before the base class sees the key. A
// nonzero answer ends the handling; zero lets it go on with the key the parent left in the
// message.
void CUOGridTable::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (OffersKeysToParent(GetParent())) {
        MSG offered{};
        offered.message = WM_KEYDOWN;
        offered.wParam = key;
        if (const LRESULT answer =
                GetParent()->SendMessage(messages::ParentMessage(), reinterpret_cast<WPARAM>(this),
                                         reinterpret_cast<LPARAM>(&offered)))
            return;
        key = static_cast<UINT>(offered.wParam);
    }
    CUOGridCtrl::OnKeyDown(key, repeat, flags);
    switch (key) {
    case VK_RETURN:
    case VK_F5:
        // F5 carries VK_RETURN too, so the double-click handler cannot tell it from Enter by
        // wParam.
        SendMessage(WM_LBUTTONDBLCLK, VK_RETURN, 0);
        break;
    case VK_DELETE:
        if (m_listName.CompareNoCase("自选") == 0) {
            RemoveFromSelfSelect(1, nullptr);
            RefreshMiniQuoteWindow();
        }
        break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        // Any running mode is switched off, not just 3; only from -1 does the key start mode 3.
        SetAutoPageTurn(m_autoPageTurn == -1 ? 3 : -1);
        break;
    case VK_F6:
        // A program that starts on the own selection needs no key for it.
        if (ReadStartPageChoice() != "自选" && GetGridFrameHooks().showOwnSelectionPage)
            GetGridFrameHooks().showOwnSelectionPage();
        break;
    case VK_F12:
        SendToActivePageFrame(WM_COMMAND, kTradeCommand, 0);
        break;
    default:
        break;
    }
}

// Modes 0 and 1 use the fixed line period, other modes but -1 the period from the settings.
// Without a window the mode is kept but no timer starts.
void CUOGridTable::SetAutoPageTurn(int mode) {
    m_autoPageTurn = mode;
    if (GetSafeHwnd() == nullptr)
        return;
    if (mode == -1) {
        KillTimer(kPageTurnTimer);
        return;
    }
    SetTimer(kPageTurnTimer, mode == 0 || mode == 1 ? kPageTurnLineMs : AutoPageTurnPeriodMs(), nullptr);
}

void CUOGridTable::TurnPageByTimer() {
    if (!IsWindowVisible()) {
        SetAutoPageTurn(-1);
        return;
    }
    // The page is set one step outside the range for the scroll below to step back in: of 4 pages,
    // mode 3 on page 3 sets -1, mode 2 on page 0 sets 4.
    if (IsPaged()) {
        // Turning past either end starts again at the other.
        if ((m_autoPageTurn == 0 || m_autoPageTurn == 2) && currentPage < 1)
            currentPage = pageCount;
        else if ((m_autoPageTurn == 1 || m_autoPageTurn == 3) && currentPage >= pageCount - 1)
            currentPage = -1;
    }
    // The mode doubles as the scroll code: 0 to 3 are SB_LINEUP, SB_LINEDOWN, SB_PAGEUP and
    // SB_PAGEDOWN.
    OnVScroll(static_cast<UINT>(m_autoPageTurn), static_cast<UINT>(++m_pageTurnCount), nullptr);
}

LRESULT CUOGridTable::OnTableInput(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_SYSKEYDOWN:
        // Windows delivers F10 as a system key, with or without Alt, so it arrives here and not in
        // OnKeyDown.
        if (wParam == VK_F10)
            SendToActivePageFrame(WM_COMMAND, kCompanyInfoCommand, 0);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        SendToActivePageFrame(WM_CHAR, wParam, kForwardedCharFlags);
        return 0;
    default:
        return 0;
    }
}

// Rows count from 1 on the current page; with start 21, row 3 is index 23. Equal rows, rows below
// 1 and indexes past the list return 0 with nothing changed.
int CUOGridTable::MoveRow(int from, int to) {
    const PAGEINFO* page = GetCurPageInfo();
    const int start = page != nullptr ? page->first : fixedRowCount;
    const int size = static_cast<int>(m_codeList.GetSize());
    if (from == to || from < 1 || to < 1 || start + from - 1 >= size || start + to - 1 >= size)
        return 0;
    StockUserInfo* stock = m_codeList[start + from - 1];
    m_codeList.RemoveAt(start + from - 1);
    // The target index counts in the list after the removal, so the stock ends at exactly that
    // index either way: in A B C D, moving 0 to 2 gives B C A D.
    m_codeList.InsertAt(start + to - 1, stock);
    const int kind = m_tableParam.flags & kListKindMask;
    if ((kind == kListKindBlock || kind == kListKindCodes) && m_tableParam.name[0] != 0)
        RewriteBlockInListOrder(m_tableParam.GetName(), m_codeList);
    // Scrolls to the page's first row: start 21 at height 20 gives 400, or 200 with a scale of 2.
    int position = (start - 1) * GetDefaultRowHeight();
    if (scrollScaled && scrollScale > 0)
        position = static_cast<int>(position / scrollScale);
    SetScrollPos32(SB_VERT, position);
    Paginate(GetRowCount(), -1, 0);
    TableUpdateParam update;
    update.flags = kTableUpdateRowsFromCodes;
    ApplyTableUpdate(&update);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    if (kind == kListKindCodes)
        RefreshMiniQuoteWindow();
    return 1;
}
