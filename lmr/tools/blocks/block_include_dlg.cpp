/*
 * Shows which blocks hold one instrument, in a single modeless window that is reached through a
 * file-wide slot. ShowFor is the way in: it creates the window or hands the existing one another
 * instrument, then refills and shows it. The refresh button takes the instrument from the active
 * page instead, and activating a row sends the block's name to the active frame. The window keeps
 * only a pointer to the instrument, which must stay valid for as long as Refresh can run.
 */
#include "lmr/tools/blocks/block_include_dlg.h"

#include "lmr/tools/blocks/instrument_rows.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// Only the constructor of CBlockIncludeDlg puts a window here, which is what makes the downcast in
// Instance() valid.
CZovBaseDialog* g_blockIncludeDialog = nullptr;

constexpr UINT kIncludeImages = 30998;
constexpr COLORREF kIncludeImageMask = RGB(0x00, 0x80, 0x80);
constexpr int kBlockRowImage = 4;
constexpr DWORD kListLook =
    LVS_EX_UNDERLINEHOT | LVS_EX_TWOCLICKACTIVATE | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;

// The list is created without a report style; OnInitDialog adds it, and the columns would not show
// without it.
const platform::DialogResource blockIncludeTemplate(TerminalDialogTable(
    CBlockIncludeDlg::kTemplateId, "所属板块", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 190,
    {
        {CBlockIncludeDlg::kBlockList, "SysListView32", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 6, 6, 168,
         150},
        {IDC_STATIC, "Static", "注：可双击查看板块行情", WS_VISIBLE | SS_LEFT, 6, 160, 168, 10},
        {CBlockIncludeDlg::kRefresh, "Button", "刷新", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 66, 172, 50,
         14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 124, 172, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CBlockIncludeDlg, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CBlockIncludeDlg, CZovBaseDialog)
ON_COMMAND(CBlockIncludeDlg::kRefresh, &CBlockIncludeDlg::OnRefreshButton)
ON_NOTIFY(LVN_ITEMACTIVATE, CBlockIncludeDlg::kBlockList, &CBlockIncludeDlg::OnActivateBlock)
END_MESSAGE_MAP()

CBlockIncludeDlg::CBlockIncludeDlg(CWnd* parent) : CBlockIncludeDlg(nullptr, parent) {}

// Create runs OnInitDialog before it returns, so the columns exist by the time the caller fills
// the list with Refresh. As the end of the window frees the object, it must be made with new and
// never deleted by its maker.
CBlockIncludeDlg::CBlockIncludeDlg(StockUserInfo* stock, CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    SetStock(stock);
    g_blockIncludeDialog = this;
    // The end of the window clears the slot and frees this object.
    SetExtraData(&g_blockIncludeDialog);
    Create(kTemplateId, parent);
    ShowDialogWindow(SW_SHOW);
}

CBlockIncludeDlg* CBlockIncludeDlg::Instance() {
    return static_cast<CBlockIncludeDlg*>(g_blockIncludeDialog);
}

// The frame matters only when the window is created; later calls keep the first parent. A null
// instrument leaves the previous one in place, and Refresh then lists that one again.
void CBlockIncludeDlg::ShowFor(StockUserInfo* stock, CWnd* frame) {
    CBlockIncludeDlg* window = Instance();
    if (window == nullptr)
        window = new CBlockIncludeDlg(stock, frame);
    else
        window->SetStock(stock);
    window->Refresh();
    window->ShowDialogWindow(SW_SHOW);
}

BOOL CBlockIncludeDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CenterWindow();
    // The image list is made once and must exist before the list control is given it.
    if (m_images.GetSafeHandle() == nullptr)
        m_images.Create(kIncludeImages, 16, 0, kIncludeImageMask);
    m_list.SubclassDlgItem(kBlockList, this);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL);
    // The one-click style is removed because with it a single click would already send
    // LVN_ITEMACTIVATE, and merely choosing a row would open its block.
    m_list.SetExtendedStyle((m_list.GetExtendedStyle() | kListLook) &
                            ~static_cast<DWORD>(LVS_EX_ONECLICKACTIVATE));
    m_list.InsertColumn(0, "板块名称", LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, "支数", LVCFMT_LEFT, 60);
    return TRUE;
}

// The base is not called, so the window survives for the next ShowFor. There is no OK button, but
// Enter can still send IDOK to the dialog.
void CBlockIncludeDlg::OnOK() {
    ShowWindow(SW_HIDE);
}

void CBlockIncludeDlg::OnCancel() {
    ShowWindow(SW_HIDE);
}

// The pointer is kept as it is, without a copy or ownership. The answer lets OnRefreshButton skip
// the refill when the page has no instrument.
int CBlockIncludeDlg::SetStock(StockUserInfo* stock) {
    if (stock == nullptr)
        return 0;
    m_stock = stock;
    return 1;
}

int CBlockIncludeDlg::Refresh() {
    if (m_stock == nullptr)
        return 0;
    SetWindowText(ShortStockName(*m_stock) + "(" + StockCodeText(*m_stock) + ")" + "所属板块");
    m_list.DeleteAllItems();
    CStringArray blocks;
    GetPublicData()->FindBlocksWithStock(m_stock, &blocks, nullptr);
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i) {
        // The count is written to the row InsertItem returned, so that name and number stay
        // together.
        const int row = m_list.InsertItem(m_list.GetItemCount(), blocks[i], kBlockRowImage);
        CString count;
        // With no place given for the instruments, the call serves only for the number it returns;
        // it runs once for each listed block.
        count.Format("%i",
                     GetPublicData()->ReadBlockStocks(nullptr, blocks[i], 0, nullptr, nullptr, nullptr));
        m_list.SetItemText(row, 1, count);
    }
    return 1;
}

// The button follows the page the user is on now, so it can switch the window to another
// instrument. Without a frame, a page or an instrument the window keeps what it shows.
void CBlockIncludeDlg::OnRefreshButton() {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page != nullptr && SetStock(page->GetCurrentStock(0)) != 0)
        Refresh();
}

void CBlockIncludeDlg::OnActivateBlock(NMHDR* header, LRESULT* result) {
    *result = 0;
    // The row is -1 when the activation hit no item; there is no name to open then.
    const int row = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (row < 0 || frame == nullptr)
        return;
    // The parameter lives on the stack. That is enough because SendMessage returns only when the
    // frame has finished with it; a posted message would find it gone.
    PageOpenParam open;
    open.Reset();
    open.SetName(m_list.GetItemText(row, 0));
    frame->SendMessage(messages::CompileDragDataMessage(), drag_code::OpenLinkPage,
                       reinterpret_cast<LPARAM>(&open));
}
