/*
 * Lists the instruments of the current page with a tick each and adds the ticked ones to a block
 * named by a second dialog. The instruments are gathered once, when the dialog initialises; from
 * then on the list is the only state, a row's image being its tick, and RowInstruments reads the
 * ticked rows back when they are needed. The set-all buttons and the list's tick message both end
 * in EnableAdd, which keeps the add button in step. Opening the chooser adds nothing by itself:
 * the block is updated in OnCompileData, when the chosen name arrives.
 */
#include "lmr/tools/blocks/block_batch.h"

#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/instrument_rows.h"

#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_report.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kBatchButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr BYTE kCheckListKind = 18;
constexpr int kClearTick = 0;
constexpr int kTick = 1;

const platform::DialogResource blockBatchTemplate(TerminalDialogTable(
    CBlockBatch::kTemplateId, "批量操作", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 230, 200,
    {
        {CBlockBatch::kList, "SysListView32", "", WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, 6, 6,
         160, 188},
        {CBlockBatch::kAddToBlock, "Button", "加入到自选", kBatchButtonStyle | WS_DISABLED, 172, 6, 52, 14},
        {CBlockBatch::kTickAll, "Button", "全选中", kBatchButtonStyle, 172, 24, 52, 14},
        {CBlockBatch::kClearAll, "Button", "全不选", kBatchButtonStyle, 172, 42, 52, 14},
        {CBlockBatch::kRemoveFromBlock, "Button", "从板块中删除", WS_TABSTOP | BS_PUSHBUTTON, 172, 60, 52,
         14},
        {IDCANCEL, "Button", "关闭", kBatchButtonStyle, 172, 180, 52, 14},
    }));

} // namespace

CUOGridTable* PageReportTable(CViewCutPage* page) {
    // A dynamic_cast of a null pointer gives null, so a page without a table window and a window
    // that is no table host both end in the null result.
    auto* host = page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
    return host != nullptr ? dynamic_cast<CUOGridTable*>(host->GetContentGrid()) : nullptr;
}

std::vector<StockUserInfo*> CurrentPageInstruments() {
    std::vector<StockUserInfo*> stocks;
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return stocks;
    // A tree page is finished here even when its node yields nothing, so an empty node gives an
    // empty list and not the rows of a report table.
    if (auto* tree = dynamic_cast<CGridTableTreeDisplay*>(page)) {
        tree->CollectChildCodes(&stocks, nullptr);
        return stocks;
    }
    if (CUOGridTable* table = PageReportTable(page)) {
        CArray<StockUserInfo*, StockUserInfo*> rows;
        table->CollectAllStocks(rows);
        stocks.assign(rows.GetData(), rows.GetData() + rows.GetSize());
    }
    return stocks;
}

IMPLEMENT_DYNAMIC(CBlockBatch, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CBlockBatch, CZovBaseDialog)
ON_COMMAND(CBlockBatch::kTickAll, &CBlockBatch::OnTickAll)
ON_COMMAND(CBlockBatch::kClearAll, &CBlockBatch::OnClearAll)
ON_COMMAND(CBlockBatch::kAddToBlock, &CBlockBatch::OnAddToBlock)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CBlockBatch::OnCompileData)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CBlockBatch::OnTickChanged)
END_MESSAGE_MAP()

CBlockBatch::CBlockBatch(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CBlockBatch::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CBlockBatch::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The rows below all start unticked, so there is nothing to add until a tick message or a
    // set-all button calls EnableAdd.
    GetDlgItem(kAddToBlock)->EnableWindow(FALSE);
    m_list.SetListKind(kCheckListKind);
    m_list.ShowWindow(SW_SHOW);
    m_list.InsertColumn(0, "合约代码", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, "合约名称", LVCFMT_LEFT, 80);
    for (StockUserInfo* stock : CurrentPageInstruments())
        if (stock != nullptr)
            AppendInstrumentRow(m_list, stock, kClearTick);
    return TRUE;
}

void CBlockBatch::SetAllTicks(int tick) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        LVITEM item{};
        // With LVIF_IMAGE as the whole mask, only the image is written and the row keeps its texts
        // and its other data.
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iImage = tick;
        m_list.SetItem(&item);
    }
    EnableAdd();
}

void CBlockBatch::OnTickAll() {
    SetAllTicks(kTick);
}

void CBlockBatch::OnClearAll() {
    SetAllTicks(kClearTick);
}

void CBlockBatch::EnableAdd() {
    // The ticked rows are counted afresh on each call, so no counter has to be kept in step with
    // clicks and set-all.
    GetDlgItem(kAddToBlock)->EnableWindow(RowInstruments(m_list, true).GetSize() > 0);
}

LRESULT CBlockBatch::OnTickChanged(WPARAM, LPARAM) {
    EnableAdd();
    return 0;
}

void CBlockBatch::OnAddToBlock() {
    CDlgAddBlock dialog(CDlgAddBlock::kChooseTargetMode, this);
    dialog.DoModal();
}

LRESULT CBlockBatch::OnCompileData(WPARAM wParam, LPARAM lParam) {
    if (wParam != CBlockChoiceDialog::kChosenBlockNotice || lParam == 0)
        return 0;
    // The ticks are read when the name arrives, not when the chooser opens; RowInstruments gives
    // them in row order, which is the order they are passed on in.
    StockInfoArray ticked = RowInstruments(m_list, true);
    GetPublicData()->UpdateBlock(reinterpret_cast<LPCSTR>(lParam), AddStocks, &ticked, CString(), FALSE);
    return 1;
}
