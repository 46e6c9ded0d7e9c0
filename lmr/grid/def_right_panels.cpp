/*
 * Makes the grids of four right-hand panels and fills them from the local finance and ex-rights
 * stores or lets them ask the server. CreateGrid comes first; SetStock then lets the base take the
 * instrument before the panel writes or redraws rows. The order-book and chart-value panels answer
 * a matching parent message with a byte array that the asker must delete, and pass other messages
 * to the base. Work on an existing grid starts with a dynamic_cast, so a panel without its grid is
 * left alone.
 */
#include "lmr/grid/def_right_panels.h"

#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "lmr/grid/grid_buy_sell_order.h"
#include "lmr/grid/grid_finance.h"
#include "lmr/grid/grid_right_placing.h"
#include "lmr/tables/command_ids.h"

IMPLEMENT_DYNCREATE(CDefFinance, CDefRightBase)
IMPLEMENT_DYNCREATE(CDefBuySellOrder, CDefRightBase)
IMPLEMENT_DYNCREATE(CDefRightPlacing, CDefRightBase)
IMPLEMENT_DYNCREATE(CDefRightChartValue, CDefRightBase)

namespace {

// The update the small grids get once created: their columns, no header row.
void ApplyPanelColumns(CUOGridTable* grid, int rowCount, int fixedColumns) {
    TableUpdateParam update;
    update.flags = kTableUpdateColumns;
    update.rowCount = rowCount;
    update.fixedRowCount = 0;
    update.fixedColumnCount = fixedColumns;
    grid->ApplyTableUpdate(&update);
}

} // namespace

// FillFinanceRows numbers the grid's rows by position in this list, so moving an entry moves its
// row: 11194 stands seventh and lands in row 6. The list is built on the first call and shared
// afterwards.
const std::vector<CDefFinance::FinanceRow>& CDefFinance::FinanceRows() {
    static const std::vector<FinanceRow> rows = {
        {11151, "总股本"},     {11157, "流通A股"},    {11199, "净资收益率%"}, {11182, "主营收入"},
        {11183, "主营利润"},   {11190, "利润总额"},   {11194, "每股未分配(元)"}, {11152, "国家股"},
        {11153, "发起人法人股"}, {11154, "法人股"},   {11155, "B股"},          {11156, "H股"},
        {11158, "职工股"},     {11159, "A2转配股"},   {11172, "总资产"},       {11173, "流动资产"},
        {11174, "固定资产"},   {11175, "无形资产"},   {11176, "长期投资"},     {11177, "流动负债"},
        {11178, "长期负债"},   {11179, "资本公积金"}, {11180, "每股公积金"},   {11181, "股东权益"},
        {11184, "其他利润"},   {11185, "营业利润"},   {11186, "投资收益"},     {11187, "补贴收入"},
        {11188, "营业外收支"}, {11189, "上年损益调整"}, {11191, "税后利润"},   {11192, "净利润"},
        {11193, "未分配利润"}, {11195, "每股收益(元)"}, {11196, "每股净资产(元)"}, {11197, "调整每股净资(元)"},
        {11198, "股东权益比"},
    };
    return rows;
}

CUOGridTable* CDefFinance::CreateGrid() {
    CUOGridTable* grid = CreateGridWindow(new CGridFinance, kFinanceGridId);
    if (grid != nullptr)
        ApplyPanelColumns(grid, 0, 1);
    return grid;
}

void CDefFinance::SetStock(StockUserInfo* stock) {
    CDefRightBase::SetStock(stock);
    FillFinanceRows();
}

void CDefFinance::FillFinanceRows() {
    auto* grid = dynamic_cast<CGridFinance*>(m_grid);
    if (m_stock == nullptr || grid == nullptr)
        return;
    const HisFinanceData* found = FindFinanceData(&m_stock->code);
    // The record is copied into the panel, and an instrument without one gets a zeroed record, so
    // the previous instrument's figures cannot stay on show.
    m_finance = found != nullptr ? *found : HisFinanceData{};
    const bool empty = m_finance.valid == 0;
    int row = 0;
    for (const FinanceRow& entry : FinanceRows()) {
        // An empty record and an invalid field both end as 0, which the formatter turns into blank
        // text; the caption is still written, so the row count never changes.
        double value = empty ? 0 : GetFinanceFieldValue(&m_finance, entry.fieldId);
        if (value == kInvalidFieldValue)
            value = 0;
        grid->SetFieldRow(row++, entry.caption, FormatFinanceValue(entry.fieldId, value));
    }
    grid->ResetScrollBars();
    grid->RedrawVisibleCells();
}

CUOGridTable* CDefBuySellOrder::CreateGrid() {
    auto* grid = new CGridBuySellOrder;
    // This grid is created with its own row-height call and not through CreateGridWindow, so a
    // failed creation has to delete the object here.
    if (grid->CreateWithRowHeight(CRect(0, 0, 0, 0), this, kBuySellOrderGridId,
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP) == 0) {
        delete grid;
        return nullptr;
    }
    ApplyPanelColumns(grid, 0, 1);
    // Has to follow the column update, which has just set one fixed column.
    grid->SetFixedColumnCount(0);
    return grid;
}

LRESULT CDefBuySellOrder::OnParentMessage(WPARAM wParam, LPARAM lParam) {
    RightPanelAsk* ask = PanelAskFor(kBottomOrderBookCommand, wParam, lParam);
    auto* grid = dynamic_cast<CGridBuySellOrder*>(m_grid);
    if (grid == nullptr || ask == nullptr)
        return CDefRightBase::OnParentMessage(wParam, lParam);
    // Sets the asker's length to 0 first, so it still reads 0 when the grid has no request to
    // make; HandOverRequest then writes the real size.
    const BYTE serial = StartHandOver(*ask);
    return HandOverRequest(grid->MakePanelRequest(ask->stock, serial), ask->length);
}

CUOGridTable* CDefRightPlacing::CreateGrid() {
    CUOGridTable* grid = CreateGridWindow(new CGridRightPlacing, kRightPlacingGridId);
    if (grid != nullptr) {
        TableUpdateParam update;
        update.fixedRowCount = 0;
        grid->ApplyTableUpdate(&update);
    }
    return grid;
}

void CDefRightPlacing::SetStock(StockUserInfo* stock) {
    CDefRightBase::SetStock(stock);
    auto* grid = dynamic_cast<CGridRightPlacing*>(m_grid);
    if (m_stock == nullptr || grid == nullptr)
        return;
    ExRightsList events;
    // An instrument without events leaves this list empty, and filling the grid from it removes
    // the rows of the instrument before.
    CopyExRightsData(&m_stock->code, &events);
    grid->FillEvents(events);
}

CUOGridTable* CDefRightChartValue::CreateGrid() {
    CUOGridTable* grid = CreateGridWindow(new CGridFinance, kFinanceGridId);
    if (grid == nullptr)
        return nullptr;
    grid->SetHelpText("[商品-右小图值]");
    ApplyPanelColumns(grid, 0, 1);
    grid->SetColumnWidthById(kFinanceCaptionColumn, CString('0', 10), 0, 0);
    return grid;
}

void CDefRightChartValue::SetStock(StockUserInfo* stock) {
    CDefRightBase::SetStock(stock);
    if (m_stock != nullptr && dynamic_cast<CGridFinance*>(m_grid) != nullptr) {
        // No values are written here; they reach this grid with the server's answers.
        m_grid->ResetScrollBars();
        m_grid->RedrawVisibleCells();
    }
}

LRESULT CDefRightChartValue::OnParentMessage(WPARAM wParam, LPARAM lParam) {
    RightPanelAsk* ask = PanelAskFor(kBottomValueCommand, wParam, lParam);
    auto* grid = dynamic_cast<CGridFinance*>(m_grid);
    if (grid == nullptr || ask == nullptr)
        return CDefRightBase::OnParentMessage(wParam, lParam);
    const BYTE serial = StartHandOver(*ask);
    const bool lists = ask->packets != nullptr && ask->lengths != nullptr;
    std::vector<AskPacket> more;
    // The instrument goes in by address because the grid fills it in for an asker that left it
    // null. The second request is collected only when both lists are there to take it.
    AskPacket statistics = grid->MakePanelRequests(&ask->stock, serial, lists ? &more : nullptr);
    for (const AskPacket& packet : more) {
        // Length and packet are pushed as a pair, so entry i of one list belongs to entry i of the
        // other. Each packet becomes the asker's to delete.
        ask->lengths->push_back(static_cast<WORD>(packet.size()));
        ask->packets->push_back(reinterpret_cast<BYTE*>(HandOverRequest(packet, nullptr)));
    }
    return HandOverRequest(statistics, ask->length);
}
