/*
 * Keeps a detail table host filling the page and moves it from one instrument to another. Records
 * arrive through GotoStock and SetPageRecord, while codes from linked pages and from the keyboard
 * wizard end in MoveTableTo, which keeps the table kind and replaces the code. The wizard's Enter
 * is told from an ordinary one by its key data and is tried as a shortcut before its text is read
 * as a code. OnInitialUpdate has to run first, since the table host is made there and the other
 * paths do nothing to the table without it.
 */
#include "lmr/grid/view_detail.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/grid/typed_stock_lookup.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/page_frame_base.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/menu.h"
#include "platform/window/message_map.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CViewDetail, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewDetail, CViewCutPage)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// The wizard's shortcuts "03" to "05" are the keys F3 to F5 of the report grid.
constexpr int kFirstGridKeyShortcut = 3;
constexpr int kLastGridKeyShortcut = 5;

// Requires a live window directly under the given page; a table not yet created or placed
// elsewhere counts as none.
bool IsChildTable(const CWnd* table, const CWnd* page) {
    return table != nullptr && ::IsWindow(table->m_hWnd) && ::GetParent(table->m_hWnd) == page->m_hWnd;
}
} // namespace

void CViewDetail::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    SetScrollSizes(100, 100, MM_TEXT);
    // The title bar comes before the host, because placing the host reads the draw rectangle that
    // the bar has reduced.
    CreateTitleBar();
    CreateDetailHost();
}

void CViewDetail::CreateDetailHost() {
    // A second call leaves the existing host alone, and without a window there is no parent to
    // create it in.
    if (m_pTableWnd != nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    auto host = std::make_unique<CTableBaseWndDetail>();
    // On failure the unique_ptr destroys the host and m_pTableWnd stays null, so GetDetailHost
    // keeps returning null.
    if (!host->Create(nullptr, rect, this, kTableHostId))
        return;
    m_pTableWnd = host.get();
    AttachLinkedWindow(host.release());
    SetPageRect(RECT{}, -1);
}

CTableBaseWndDetail* CViewDetail::GetDetailHost() {
    return IsChildTable(m_pTableWnd, this) ? dynamic_cast<CTableBaseWndDetail*>(m_pTableWnd) : nullptr;
}

void CViewDetail::OnSize(UINT type, int cx, int cy) {
    // Calls CUOBaseView directly, passing over CViewCutPage's own handler. A size message that
    // arrives before the host exists ends quietly in SetPageRect.
    CUOBaseView::OnSize(type, cx, cy);
    SetPageRect(RECT{}, -1);
}

void CViewDetail::SetPageRect(RECT rect, int) {
    CTableBaseWndDetail* host = GetDetailHost();
    if (host == nullptr)
        return;
    // The table fills what the bars leave (the draw rectangle has the title bar out already): the
    // page draws nothing of its own, so a band left between them would keep an older picture.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        GetDrawRect(&rect);
    host->MoveWindow(&rect, TRUE);
    RecalcBarsLayout();
}

void CViewDetail::SetPageRecord(const StockLinkParam* record) {
    CViewCutPage::SetPageRecord(record);
    if (CTableBaseWndDetail* host = GetDetailHost(); host != nullptr && record != nullptr) {
        // PositionGrid gets a local copy, so the caller's const record stays untouched.
        StockLinkParam shown = *record;
        host->PositionGrid(&shown, TRUE);
    }
}

int CViewDetail::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    // The record opens in the table; the page has no panes of its own to make.
    if (record != nullptr)
        SetPageRecord(record);
    // The result is 0 whether or not a record was opened, so it tells the caller nothing about
    // success.
    return 0;
}

void CViewDetail::MoveTableTo(const CodeInfo& code) {
    CTableBaseWndDetail* host = GetDetailHost();
    if (host == nullptr)
        return;
    // A record of a kind the host has no grid for leaves it without a table: the page's own record
    // moves then.
    const StockLinkParam* shown = host->GetGridTableParam();
    if (shown == nullptr)
        shown = GetPageRecord();
    if (shown == nullptr)
        return;
    // Copying the shown record and replacing just the code keeps its kind: a table of type 97 on
    // 600000 stays type 97 on 600004.
    StockLinkParam record = *shown;
    record.code = code;
    // The base version is named on purpose: this class's override would position the grid itself,
    // and the next line would do it a second time.
    CViewCutPage::SetPageRecord(&record);
    host->PositionGrid(&record, TRUE);
    host->RecalcLayout();
}

int CViewDetail::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam*,
                         const std::vector<StockUserInfo*>*) {
    if (stock == nullptr || GetDetailHost() == nullptr)
        return 0;
    MoveTableTo(stock->code);
    // Only the low 16 bits count: 1 reloads the table, 0x10000 does not.
    if (LOWORD(static_cast<DWORD>(flag)) != 0)
        GetDetailHost()->RequestData(-1, -1, 0, 0);
    return 1;
}

int CViewDetail::OnKeyWizardCode(int kind, const PageOpenParam* record) {
    if (kind != kKeyWizardCode || record == nullptr)
        return 0;
    if (!IsSameMarketGroup(this, kind, record))
        return kKeyWizardCode;
    // SendMessage returns after OnKeyInput has handled the marked Enter, so the table has had its
    // chance to move before 1 is returned.
    SendMessage(WM_KEYDOWN, VK_RETURN, kWizardMarker);
    return 1;
}

BOOL CViewDetail::RunShortcut(UINT key, UINT repeat, UINT flags, CViewCutPage* current,
                              const CString& typed) {
    // F10 passes with a text of any length; other keys need one or two characters, so a six-digit
    // code falls through to the code lookup.
    if (typed.GetLength() != 1 && typed.GetLength() != 2 && key != VK_F10)
        return FALSE;
    // Text that does not start with a number gives 0, which lies outside 3 to 5.
    const int number = std::atoi(typed);
    if (typed.GetLength() == 2 && IsChildTable(current->m_pTableWnd, current) &&
        number >= kFirstGridKeyShortcut && number <= kLastGridKeyShortcut) {
        // "04" gives VK_F3 + 1, which is VK_F4.
        const UINT pressed = VK_F3 + static_cast<UINT>(number - kFirstGridKeyShortcut);
        auto* table = dynamic_cast<CPageLinkedWnd*>(current->m_pTableWnd);
        if (CWnd* grid = table != nullptr ? table->GetTableWindow() : nullptr) {
            grid->SendMessage(WM_KEYDOWN, pressed, static_cast<LPARAM>((flags << 16) | repeat));
            return TRUE;
        }
        // With no grid window to press the key in, this page's base handler gets the function key
        // in place of Enter.
        key = pressed;
    }
    CViewCutPage::OnKeyInput(key, repeat, flags);
    return TRUE;
}

void CViewDetail::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    // Puts the key data back together from its two halves: 4096 arrives as flags 0 and repeat
    // 4096, a plain key press with repeat 1 as 1.
    if (((flags << 16) | repeat) != kWizardMarker) {
        CViewCutPage::OnKeyInput(key, repeat, flags);
        return;
    }
    CPageFrameBase* frame = GetPageChildFrame();
    CViewCutPage* current = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (current == nullptr || current->GetPageRecord() == nullptr)
        return;
    const CString typed = GetKeyWizardTypedText();
    if (RunShortcut(key, repeat, flags, current, typed))
        return;
    // The code the program shows, else the typed one; a text naming nothing gives the default
    // instrument.
    StockUserInfo* stock = GetStockByCodeInfo(nullptr, FALSE);
    if (stock == nullptr)
        stock = FindTypedStock(typed);
    if (stock == nullptr)
        stock = GetDefaultStockUserInfo();
    if (stock != nullptr)
        MoveTableTo(stock->code);
}

void CViewDetail::TrimReportMenu(CMenu* menu) {
    // Each text is looked up afresh, because deleting an item shifts the positions of those behind
    // it.
    for (const char* text : {"批量加入自选", "选择板块", "另存为自建板块"})
        if (const int position = FindMenuItemText(menu, text, false, false); position >= 0)
            menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
}
