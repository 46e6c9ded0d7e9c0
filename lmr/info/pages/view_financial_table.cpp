/*
 * Hosts a financial table on a page and lets a formula decide what it computes. The flags in the
 * page record select the table class, and a record with other flags makes the page replace its
 * table. A formula arrives as a drop through OnCompileDragData and OnFormulaDrop, while a change
 * of stock passes a null formula, which stands for the last one used. The name of that last
 * formula is shared by the tables and the page title; a table loads it when constructed and saves
 * it when destroyed.
 */
#include "lmr/info/pages/view_financial_table.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/pages/info_frame_pages.h"
#include "lmr/tables/process_texts.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/block_file.h"
#include "common/formula/formula_definition.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CViewFinancialTable, CViewCutPage)

namespace {
constexpr DWORD kTableStyle = 0x50810000;
constexpr BYTE kFinancialFormulaKind = 1;
constexpr int kTableMargin = 20;
} // namespace

CInfoModuleBaseTable::CInfoModuleBaseTable() {
    LoadLastFinFormula();
}

CInfoModuleBaseTable::~CInfoModuleBaseTable() {
    SaveLastFinFormula();
}

void CInfoModuleBaseTable::SetColumns(std::initializer_list<WORD> ids) {
    // The old columns go first, so a second call replaces the set and does not add to it.
    RemoveColumns(0, -1);
    for (WORD id : ids)
        AddColumn(id);
    TableUpdateParam update;
    update.flags = kTableUpdateColumns;
    // One row in all, and that one fixed: the table starts without data rows.
    update.rowCount = 1;
    update.fixedRowCount = 1;
    ApplyTableUpdate(&update);
}

const StockUserInfo* CInfoModuleBaseTable::CurrentInstrument() const {
    if (m_ownerPage == nullptr)
        return nullptr;
    // The page's own code comes first; the frame's current stock is asked only when the lookup
    // finds nothing. Callers must expect null.
    if (const StockUserInfo* stock = GetStockUserInfo(&m_ownerPage->GetPageRecord()->code, FALSE))
        return stock;
    // A page that has not been handed an instrument yet shows its frame's.
    if (auto* frame = dynamic_cast<CUOChildFrame*>(m_ownerPage->GetPageChildFrame()))
        return frame->GetCurrentStock();
    return nullptr;
}

int CInfoModuleBaseTable::OnFormulaDrop(WPARAM code, CExpression* formula) {
    // A code outside the drop range is answered with 1 and nothing is done.
    if (code < kFirstFormulaDrop || code > kLastFormulaDrop)
        return 1;
    // The top byte of the flags is the formula's family, and another family is refused with 0. A
    // null formula passes and applies the last one again.
    if (formula != nullptr && (formula->GetFlags() >> 24) != kFinancialFamily)
        return 0;
    ApplyFormula(formula, nullptr, 0);
    return 1;
}

// The plain table computes nothing; the derived tables override this.
int CInfoModuleBaseTable::ApplyFormula(CExpression*, const StockUserInfo*, int) {
    return 0;
}

void CInfoModuleBaseTable::OnLButtonDown(UINT flags, CPoint point) {
    CUOGridTable::OnLButtonDown(flags, point);
    if (m_ownerPage == nullptr || m_ownerPage->m_hWnd == nullptr)
        return;
    // The page takes no press of its own under the table, so the table hands it on.
    ActivateOwnerInFrame();
    if (CPageFrameBase* frame = m_ownerPage->GetPageChildFrame())
        frame->ActivatePage(m_ownerPage);
}

void CInfoModuleBaseTable::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // When the table opens only by F5, Enter is swallowed and F5 opens the focused stock. Other
    // keys, and both of these in the remaining tables, go to the grid.
    if (!OpensOnlyByF5() || (key != VK_RETURN && key != VK_F5)) {
        CUOGridTable::OnKeyDown(key, repeat, flags);
        return;
    }
    if (key == VK_F5)
        OpenFocusStock(VK_F5);
}

// A given formula becomes the last one, and the frame's caption is refreshed because the title
// shows its name. With null the last name is set again. Callers go on only when the result is not
// 0.
int CInfoModuleBaseTable::TakeFormula(CExpression* formula) {
    if (formula != nullptr) {
        LastFinFormula() = formula->name;
        if (m_ownerPage != nullptr)
            m_ownerPage->UpdateFrameCaption(0);
    }
    return SetFormula(LastFinFormula(), kFinancialFormulaKind);
}

// The busy mark covers both the fill and the redraw that follows; without a window the redraw is
// left out.
template <typename Fill> void CInfoModuleBaseTable::FillBatch(Fill fill) {
    m_busy = kBusy;
    fill();
    if (m_hWnd != nullptr)
        RedrawWindow();
    m_busy = kIdle;
}

int CTableFinanceAnalyse::ApplyFormula(CExpression* formula, const StockUserInfo* stock, int) {
    if (stock == nullptr)
        stock = CurrentInstrument();
    // The stock is tested first, so without one the formula is not taken and the last name stays
    // as it was.
    if (stock == nullptr || TakeFormula(formula) == 0)
        return 0;
    Evaluate(stock, nullptr, kSingleRow);
    return 1;
}

// The comparison tables take every formula they are given; what they can fill they fill at once, on
// the grid's own thread, since each row goes into the grid as it is computed.
int CTableFinancialBlocks::ApplyFormula(CExpression* formula, const StockUserInfo* stock, int) {
    if (stock == nullptr)
        stock = CurrentInstrument();
    // Without a list of its own the table compares the blocks that hold the current instrument.
    if (m_blockNames.GetSize() == 0 && stock != nullptr)
        FindBlocksContaining(stock->code, m_blockNames, nullptr);
    // TakeFormula stands first in the condition, so the formula is remembered even when there are
    // no blocks to compare.
    if (TakeFormula(formula) != 0 && m_blockNames.GetSize() > 0)
        FillBatch([this] { EvaluateBlocks(m_blockNames, nullptr); });
    return 1;
}

int CTableSameVocation::ApplyFormula(CExpression* formula, const StockUserInfo* stock, int) {
    if (stock == nullptr)
        stock = CurrentInstrument();
    // Answers 1 even when nothing can be computed, where the single-stock analysis answers 0.
    if (stock == nullptr || TakeFormula(formula) == 0)
        return 1;
    // The industry list is the process's one copy: the batch works on its own.
    const StockInfoArray* industry = GetFirstBlockStocks(kIndustryGroup, stock->code);
    if (industry == nullptr)
        return 1;
    // Only the pointers are copied; the stock records themselves stay where they are.
    std::vector<const StockUserInfo*> stocks;
    for (INT_PTR i = 0; i < industry->GetSize(); ++i)
        stocks.push_back(industry->GetAt(i));
    FillBatch([&] { EvaluateStocks(stocks, nullptr); });
    return 1;
}

CViewFinancialTable::CViewFinancialTable() = default;

CViewFinancialTable::~CViewFinancialTable() = default;

CString CViewFinancialTable::GetTitle() {
    CString title;
    // A last formula named ROE gives " 财务指标:ROE", with the leading blank.
    title.Format(" 财务指标:%s", LastFinFormula().GetString());
    return title;
}

void CViewFinancialTable::MakeTable() {
    if (m_table != nullptr)
        return;
    switch (GetPageRecord()->flags) {
    case kChartTablePage:
        m_table = new CTableFinanceAnalyse;
        m_table->SetHelpText("[图表分析]");
        break;
    case kBlocksPage:
        m_table = new CTableFinancialBlocks;
        m_table->SetHelpText("[板块对比]");
        break;
    case kSameVocationPage:
        m_table = new CTableSameVocation;
        m_table->SetHelpText("[同业对比]");
        break;
    // Other flags get the plain table, which accepts formulas but computes nothing.
    default:
        m_table = new CInfoModuleBaseTable;
        break;
    }
    CRect client;
    GetClientRect(&client);
    // On failure the pointer returns to null, which is what the other methods test before they use
    // the table.
    if (!m_table->Create(client, this, kTableId, kTableStyle)) {
        delete m_table;
        m_table = nullptr;
        return;
    }
    // Kept so that SetPageRecord can tell whether a new record needs another kind of table.
    m_tablePageId = GetPageRecord()->flags;
    // The owner is known only after Create, so the table's handlers check for a null owner.
    m_table->SetOwnerPage(this);
    m_table->SetTableParam(GetPageRecord());
    m_table->SetUpColumns();
}

void CViewFinancialTable::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    MakeTable();
}

void CViewFinancialTable::SetPageRecord(const StockLinkParam* record) {
    CViewCutPage::SetPageRecord(record);
    // With the same flags the table stays. If none exists yet, nothing is made here;
    // OnInitialUpdate does that.
    if (m_table == nullptr || m_tablePageId == GetPageRecord()->flags)
        return;
    m_table->DestroyWindow();
    // Must be null before MakeTable, which returns at once while a table stands.
    m_table = nullptr;
    MakeTable();
}

void CViewFinancialTable::SetPageRect(RECT rect, int flag) {
    CViewCutPage::SetPageRect(rect, flag);
    if (m_table == nullptr || m_table->m_hWnd == nullptr)
        return;
    CRect place(rect);
    // An empty rectangle means the whole client area; SetCode and WM_SIZE pass one for that
    // purpose.
    if (place.IsRectEmpty())
        GetClientRect(&place);
    m_table->MoveWindow(&place, TRUE);
    // The column takes the width less the margin: 300 gives 280, while 15 gives 0 and not a
    // negative width.
    m_table->SetColumnWidthById(0, "", std::max(0, place.Width() - kTableMargin), 0);
    m_table->ShowWindow(SW_SHOW);
}

int CViewFinancialTable::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam*,
                                 const std::vector<StockUserInfo*>*) {
    if (stock == nullptr)
        return 0;
    // From 0x10000 up the page record keeps its code, though the stock is still used for the
    // evaluation below.
    if (flag < 0x10000)
        GetPageRecord()->code = stock->code;
    // Only the single-stock analysis follows a change of stock, and only once a formula has been
    // used; the null formula means that last one.
    if (m_table != nullptr && GetPageRecord()->flags == kChartTablePage && !LastFinFormula().IsEmpty())
        m_table->ApplyFormula(nullptr, stock, 0);
    SetPageRect(RECT{}, -1);
    return 1;
}

int CViewFinancialTable::OnCompileDragData(WPARAM code, LPARAM data) {
    if (m_table == nullptr)
        return 0;
    return m_table->OnFormulaDrop(code, reinterpret_cast<CExpression*>(data));
}

int CViewFinancialTable::ExportData() {
    if (m_table == nullptr || m_table->m_hWnd == nullptr)
        return 0;
    CString path;
    int kind = 0;
    if (!ChooseExportFile(kExportEveryKind, &path, &kind))
        return 0;
    m_table->ExportGrid(path, kind);
    return 1;
}

LRESULT CViewFinancialTable::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Answered here without asking the base class: this page takes none of these operations.
    if (message == messages::InfoModuleOperateMessage())
        return info_operation::NotTaken;
    if (message == WM_SIZE) {
        // The base handles the new size first, then the table is fitted to the client area.
        const LRESULT result = CViewCutPage::WindowProc(message, wParam, lParam);
        SetPageRect(RECT{}, -1);
        return result;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
