/*
 * Lists quotes beside a chart and passes the chosen one on to it. RefreshTable builds the rows in
 * stages: load, blank for server sorting, add the extra Shenzhen kinds, drop empty entries,
 * recalculate. The mouse handlers show whatever stock has the focus, so they depend on the focus
 * having moved first. Several overrides call the base grid directly and so bypass the report's own
 * handling.
 */
#include "lmr/grid/grid_table_special_fen_shi_report.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/grid/comprehensive_side_columns.h"
#include "lmr/grid/linked_pane_flags.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <vector>

IMPLEMENT_DYNCREATE(CGridTableSpecialFenShiReport, CGridTableReport)

namespace {

constexpr WORD kShenzhenAShares = 0x1201;
// Shenzhen kinds listed with the A shares.
const WORD kShenzhenExtraKinds[] = {0x1206, 0x120B};
const WORD kSpecialDefaultColumns[] = {10058, 10047, 10049, 10057, 10070};

// A code of blanks or nothing names no instrument.
bool HasNoCode(const CodeInfo& code) {
    for (char c : code.code)
        if (c != 0 && c != ' ')
            return false;
    return true;
}

} // namespace

CGridTableSpecialFenShiReport::CGridTableSpecialFenShiReport() {
    m_listName.Empty();
}

void CGridTableSpecialFenShiReport::OnMouseMove(UINT flags, CPoint point) {
    CUOGridTable::OnMouseMove(flags, point);
}

void CGridTableSpecialFenShiReport::AddDefaultColumns() {
    for (WORD id : kSpecialDefaultColumns)
        AddColumn(id);
}

void CGridTableSpecialFenShiReport::ResetColumnIndexMap(const CString& name) {
    m_ownSetName = ResetColumnsFor(name);
}

void CGridTableSpecialFenShiReport::LoadTabColumnSetName(CString& name, const CString& /*fallback*/) {
    // With no tab name and bit 0 of the flags set, the caller's name is left as it came; the same
    // happens when no column set is chosen.
    if (m_reportTabName.IsEmpty() && (m_tableParam.flags & 1) != 0)
        return;
    if (!m_columnSetName.IsEmpty())
        name = m_columnSetName;
}

int CGridTableSpecialFenShiReport::RefreshTable(const StockLinkParam* param, int extra) {
    if (const int early = LoadTableList(param); early != 0)
        return early;
    // Counted before the extra kinds are added: a market with no rows of its own ends with the
    // fixed rows alone.
    const INT_PTR listed = m_codeList.GetSize() - GetFixedRowCount();
    if (IsServerSortInForce() && !m_skipNextRequest) {
        // The server decides the order, so the codes are blanked but the row count stays: 7 stocks
        // and one fixed row leave 8 null slots.
        m_codeList.RemoveAll();
        m_codeList.SetSize(GetFixedRowCount() + listed);
    }
    if (m_tableParam.code.market == kShenzhenAShares) {
        for (WORD kind : kShenzhenExtraKinds) {
            StockLinkParam kindParam = m_tableParam;
            kindParam.code.market = kind;
            LoadCodeListFromFrame(kindParam);
        }
    }
    if (listed < 1) {
        ClearCodeList();
        m_codeList.SetSize(GetFixedRowCount());
    } else {
        DropEmptyInstruments();
    }
    RunCalc();
    ResetSortState();
    return CUOGridTable::RefreshTable(param, extra);
}

void CGridTableSpecialFenShiReport::DropEmptyInstruments() {
    // Runs backwards so that RemoveAt shifts only entries already checked. Null slots stay, since
    // they are rows waiting for the server's order.
    for (INT_PTR i = m_codeList.GetSize() - 1; i >= GetFixedRowCount(); --i) {
        const StockUserInfo* stock = m_codeList[i];
        if (stock != nullptr && (stock->code.market == 0 || HasNoCode(stock->code)))
            m_codeList.RemoveAt(i);
    }
}

void CGridTableSpecialFenShiReport::RequestData() {
    CUOGridTable::RequestData();
}

void CGridTableSpecialFenShiReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (OnRankingKey(key))
        return;
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN)
        CUOGridTable::OnKeyDown(key, repeat, flags);
}

bool CGridTableSpecialFenShiReport::ShowInLinkedPage() {
    auto* host = dynamic_cast<CViewCutPage*>(GetHostWnd());
    CViewCutPage* linked = host != nullptr ? host->GetLinkedPage() : nullptr;
    StockUserInfo* stock = GetFocusCell().row > 0 ? GetFocusStock() : nullptr;
    if (linked == nullptr || stock == nullptr)
        return false;
    // A copy, so SetStockList is not handed the page's own vector.
    std::vector<StockUserInfo*> list;
    if (const std::vector<StockUserInfo*>* shown = linked->GetStockList())
        list = *shown;
    if (CUODrawObj* pane = linked->GetCurrentCut()) {
        pane->SetStock(stock);
        // The side view beside the chart follows the same instrument.
        if (CViewCutPage* partner = linked->m_pSideView)
            partner->SetCode(stock, 1, nullptr, nullptr);
    }
    linked->SetStockList(linked->GetPageRecord(), &list, -1);
    ReloadTrendPaneDays(linked, linked->GetCurrentCut());
    linked->ChangeCode(CViewCutPage::kCodeRefresh, stock, 1, 0);
    return true;
}

void CGridTableSpecialFenShiReport::OnLButtonDown(UINT flags, CPoint point) {
    // The press has to move the focus first, because ShowInLinkedPage reads the instrument from
    // the focus cell, not from point.
    CUOGridCtrl::OnLButtonDown(flags, point);
    ShowInLinkedPage();
}

void CGridTableSpecialFenShiReport::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {
    ShowInLinkedPage();
    CWnd* host = GetHostWnd();
    CWnd* above = host != nullptr && host->GetParent() != nullptr ? host->GetParent()->GetParent() : nullptr;
    // Row 0 is the header, so a double click there leaves the side columns alone.
    if (GetFocusCell().row > 0)
        ShowComprehensiveSideColumns(dynamic_cast<CViewCutPage*>(above), FALSE);
}
