// The block manager's work on the instruments of the chosen block: those removed with the Delete key
// and those typed into the page frame's code-entry box.
#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/tools/blocks/list_rows.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"

void CDlgBlockManager::RemoveSelectedContracts() {
    const std::vector<int> rows = SelectedListRows(m_contracts);
    if (rows.empty())
        return;
    StockInfoArray removed;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        removed.InsertAt(0, reinterpret_cast<StockUserInfo*>(m_contracts.GetItemData(*row)));
        m_contracts.DeleteItem(*row);
    }
    const int last = rows.back() - static_cast<int>(rows.size()) + 1;
    SelectListRow(m_contracts, last < m_contracts.GetItemCount() ? last : last - 1);
    // The file loses exactly the removed codes: codes the tables do not know now stay in it.
    const CString block = BlockAtMark();
    if (!block.IsEmpty()) {
        GetPublicData()->UpdateBlockStocks(block, &removed, FALSE);
        ShowTitle(ContractTitle("%s 股票数:%4d只", block, m_contracts.GetItemCount()));
    }
    UpdateButtons();
}

void CDlgBlockManager::AddContractRow(StockUserInfo* stock) {
    int row = FindListRow(m_contracts, stock->GetName());
    if (row < 0) {
        row = m_contracts.InsertItem(m_contracts.GetItemCount(), stock->GetName(), 0);
        m_contracts.SetItemData(row, reinterpret_cast<DWORD_PTR>(stock));
    }
    SelectListRow(m_contracts, row);
}

LRESULT CDlgBlockManager::AddTypedInstrument(const PageOpenParam* typed) {
    if (GetActiveChildFrame() == nullptr)
        return 1;
    // A code the tables do not know adds nothing, never the page's own instrument.
    StockUserInfo* stock = GetStockByCodeInfo(&typed->code, FALSE);
    const CString block = BlockAtMark();
    if (stock == nullptr || block.IsEmpty())
        return 0;
    StockInfoArray one;
    one.Add(stock);
    GetPublicData()->UpdateBlock(block, AddStocks, &one, CString(), FALSE);
    AddContractRow(stock);
    UpdateButtons();
    return 0;
}
