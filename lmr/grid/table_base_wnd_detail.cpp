#include "lmr/grid/table_base_wnd_detail.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "lmr/grid/grid_his_buy_sell_order.h"
#include "lmr/grid/grid_major_index_detail.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_tech_detail.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/grid/page_title.h"
#include "lmr/grid/report_grid_types.h"
#include "platform/window/menu.h"

IMPLEMENT_DYNCREATE(CTableBaseWndDetail, CTableBaseWnd)

namespace {

int NormalisedKind(int type, bool index) {
    if (index) {
        if (type == kDetailPriceLevels)
            return kDetailIndexFiveMinutes;
        return type >= kDetailBars && type <= kDetailIndexFiveMinutes ? type : kDetailIndexMinutes;
    }
    switch (type) {
    case kDetailTicks:
    case kDetailPriceLevels:
    case kDetailMinuteTicks:
    case kDetailBars:
    case kDetailSnapshots:
        return type;
    case kDetailIndexFiveMinutes:
        return kDetailPriceLevels;
    default:
        return kDetailTicks;
    }
}

} // namespace

bool SwitchDetailTableByKey(StockLinkParam* param, UINT key) {
    if (param == nullptr || param->type == kDetailNeverSwitched)
        return false;
    const bool index = IsIndexMarket(param->code.market);
    const int f2 = index ? kDetailIndexFiveMinutes : kDetailPriceLevels;
    // K-line and trend pages and the daily detail go to the daily detail with F1.
    const bool fromCharts = param->type == 36 || param->type == 105 || param->type == kDetailBars;
    if (key == VK_F2)
        param->type = f2;
    else if (key == VK_F1)
        param->type = fromCharts ? kDetailBars : (index ? kDetailIndexMinutes : kDetailTicks);
    else
        param->type = NormalisedKind(param->type, index);
    return true;
}

CString DetailTableTitle(int type) {
    switch (type) {
    case kDetailTicks:
        return "成交明细";
    case kDetailPriceLevels:
        return "分价表";
    case kDetailMinuteTicks:
        return "一分钟成交明细";
    case kDetailBars:
        return "日线成交明细";
    case kDetailIndexMinutes:
        return "大盘一分钟成交明细";
    case kDetailIndexFiveMinutes:
        return "大盘五分钟成交明细";
    case kDetailSnapshots:
        return "买卖盘明细";
    default:
        return CString();
    }
}

bool DetailTabMenuEntry(int type, bool index, CString* text, UINT* key) {
    switch (type) {
    case kDetailTicks:
    case kDetailMinuteTicks:
        *text = "分价表";
        *key = VK_F2;
        return true;
    case kDetailPriceLevels:
        *text = "成交明细";
        *key = VK_F1;
        return true;
    case kDetailBars:
        *text = index ? "大盘五分钟成交明细" : "分价表";
        *key = VK_F2;
        return true;
    case kDetailIndexMinutes:
        *text = "大盘五分钟成交明细";
        *key = VK_F2;
        return true;
    case kDetailIndexFiveMinutes:
        *text = "大盘一分钟成交明细";
        *key = VK_F1;
        return true;
    default:
        return false;
    }
}

int CTableBaseWndDetail::OnCreate(LPCREATESTRUCT create) {
    if (CTableBaseWnd::OnCreate(create) == -1)
        return -1;
    m_bShowTabs = 0;
    m_marketTabMask = 0;
    return 0;
}

int CTableBaseWndDetail::OnActiveTabRButtonUp(int index, TabNotifyInfo* notify) {
    if (!SelectRightClickedTab(index, notify))
        return 0;
    const TabItemData* item = GetCurrentTabItem();
    CWnd* parent = GetParent();
    CString text;
    UINT key = 0;
    if (item == nullptr || parent == nullptr ||
        !DetailTabMenuEntry(item->param.type, IsIndexMarket(item->param.code.market), &text, &key))
        return 0;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    menu.AppendMenu(MF_STRING, kMenuEntryCommand, text);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this) == kMenuEntryCommand)
        parent->SendMessage(WM_KEYDOWN, key, 0);
    return 0;
}

CUOGridTable* CTableBaseWndDetail::CreateReportGrid(const CString& name, StockLinkParam* param,
                                                    TabItemData* item, UINT id) {
    DeleteGrid();
    if (param == nullptr)
        return nullptr;
    const ReportGridKind* kind =
        DetailTableTitle(param->type).IsEmpty() ? nullptr : FindReportGridKind(param->type);
    CUOGridTable* grid = kind != nullptr ? kind->make() : nullptr;
    if (grid == nullptr)
        return nullptr;
    if (param->type == kDetailIndexMinutes)
        grid->SetHelpText("[大盘-一分钟成交明细]");
    else if (param->type == kDetailIndexFiveMinutes)
        grid->SetHelpText("[大盘-五分钟成交明细]");
    if (!CreateGridWindow(grid, id))
        return nullptr;
    TableUpdateParam update;
    TakeGrid(grid, param, name, item, &update);
    CString title;
    CString market;
    GetReportTitle(title, param, market);
    ShowInPageTitle(GetParent(), title, param->code);
    return grid;
}

void CTableBaseWndDetail::GetReportTitle(CString& title, const StockLinkParam* param, CString& marketName) {
    marketName.Empty();
    title.Empty();
    if (param == nullptr)
        return;
    StockLinkParam normalised = *param;
    SwitchDetailTableByKey(&normalised, 0);
    title = DetailTableTitle(normalised.type);
}

int CTableBaseWndDetail::PositionGrid(StockLinkParam* param, BOOL reopen) {
    if (param == nullptr)
        return 0;
    if (reopen)
        OpenReport(param, nullptr, 1);
    return m_pGrid != nullptr ? 1 : 0;
}

TabItemData* CTableBaseWndDetail::ShowSingleTab(const CString& name, const StockLinkParam* param, int* index,
                                                TabItemData* key) {
    ClearTabs(FALSE);
    return FindOrAddTab(name, param, index, key);
}

namespace {

// The host makes its grids by detail kind through the report-grid registry.
const bool kDetailGridsRegistered = [] {
    for (int type : {kDetailTicks, kDetailMinuteTicks})
        RegisterReportGridKind(type, {[] { return new CGridTrendDetail; }, {}});
    RegisterReportGridKind(kDetailPriceLevels, {[] { return new CGridSpread; }, {}});
    RegisterReportGridKind(kDetailBars, {[] { return new CGridTechDetail; }, {}});
    RegisterReportGridKind(kDetailSnapshots, {[] { return new CGridHisBuySellOrder; }, {}});
    for (int type : {kDetailIndexMinutes, kDetailIndexFiveMinutes})
        RegisterReportGridKind(type, {[] { return new CGridMajorIndexDetail; }, {}});
    return true;
}();

} // namespace
