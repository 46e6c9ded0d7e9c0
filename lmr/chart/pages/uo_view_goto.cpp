// Opening a link record in a view: the instrument it names, the page type corrected for index
// instruments, and the pane of that page type made the view's current pane.
#include "lmr/chart/framework/his_main_wnd_slot.h"
#include "lmr/chart/framework/record_stock.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/favorite_groups.h"

#include "common/config/marvane_app.h"
#include "common/formula/zov_wizard_data.h"

#include "common/stock/index_ids.h"
#include "common/stock/stock_lookup.h"

#include <cstring>
#include <string>

namespace {
constexpr LONG kTypeIndexKLine = 36;
constexpr LONG kTypeKLine = 105;
constexpr LONG kTypeTrend = 96;
constexpr LONG kTypeStarField = 114;
constexpr LONG kTypeGann = 116;
// A view in this state shows the trend of an index as a stock's, not as its index page.
constexpr DWORD kKeepsStockTrendState = 0x10000;
// An index page reached from another page type keeps these flags for its trend.
constexpr DWORD kIndexTrendFlags = 0x30;

// Views that show one of several instruments as a trend take the trend page for any record.
constexpr DWORD kMultiTrendOption = 0x400;

bool IsTrendType(LONG type) {
    return type == kTypeTrend || type == 113 || type == 115;
}

bool IsIndexPageType(LONG type) {
    return type >= 16 && type <= 34;
}

// Page types whose record names no single instrument to look up.
bool NamesNoInstrument(LONG type) {
    return (type >= 130 && type <= 153) || (type >= 97 && type <= 104) || type == 272 || type == 256 ||
           type == 114 || type == 304 || type == 320 || type == 80;
}

} // namespace

StockUserInfo* FindRecordStock(const StockLinkParam& record) {
    if (StockUserInfo* stock = GetStockUserInfo(&record.code, FALSE))
        return stock;
    const std::string code(record.code.code, strnlen(record.code.code, sizeof record.code.code));
    return FindStockByCode(code.c_str(), 0, SearchByCode, FALSE);
}

int CUOView::GotoStock(const StockLinkParam* source, int withStock, int notify, CUOView*, int asTrend) {
    if (source == nullptr)
        return 0;
    OnBeforeGotoStock(source, withStock, notify, 0);
    // The history-quote window belongs to the page the view leaves.
    if (!IsDisplayMode(2)) {
        SyncCutCursor(0);
        HideHisMainWnd();
    }
    CUOBaseMainFrame* frame = GetCurrentMainFrame(this);
    if (frame == nullptr)
        return 0;
    StockLinkParam record = *source;
    StockUserInfo* stock = nullptr;
    if (withStock && !NamesNoInstrument(record.type)) {
        stock = FindRecordStock(record);
        if (stock == nullptr)
            return 0;
        const bool index = IsShSzIndex(stock->code.market) != 0;
        if (TestMultiOption(kMultiTrendOption))
            record.type = kTypeTrend;
        else if (record.type == kTypeIndexKLine || record.type == kTypeKLine)
            record.type = index ? kTypeIndexKLine : kTypeKLine;
        else if (IsTrendType(record.type)) {
            if (index && !TestState(kKeepsStockTrendState))
                record.type = GetIndexId(&stock->code);
        } else if (record.type != kTypeStarField && record.type != kTypeGann &&
                   !IsIndexPageType(record.type) && index) {
            record.type = GetIndexId(&stock->code);
            if (IsTrendType(record.type))
                record.flags |= kIndexTrendFlags;
        }
    }
    if (asTrend)
        record.type = kTypeTrend;
    auto keepRecord = [&] {
        SetPageRecord(&record);
        OnLinkRecord(&record);
        OnPageChanged();
    };
    if (IsPaneLinkType(&record)) {
        viewType = 0;
        ResetPanes(1);
        keepRecord();
        if (HasSubViews())
            return 0;
        IsNotDisplayMode2();
        if (withStock) {
            // A page type whose pane this view cannot make ends the opening here.
            if (!OpenPaneOfType(record, stock))
                return 0;
            if (notify)
                frame->OnViewTypeChanged(nullptr, 0);
        }
        OnPageChanged();
        UpdateLeftTab();
        OnAfterOpen(1);
        lastGotoRecord = record;
        return 0;
    }
    if (!HasSideWindow() && currentCut == nullptr) {
        record.type = kTypeKLine;
        keepRecord();
    } else if (viewType == kViewTypeKLine || viewType == kViewTypeIndexKLine) {
        ResetPanes(1);
        keepRecord();
        FreeStockList();
        OpenTechAnalysis(stock, 0);
    }
    return 0;
}

int CUOView::OpenTechAnalysis(StockUserInfo* stock, int flag) {
    const int period = pageRecord.flags & 0xFF;
    currentCut = OwnOrSharedCut(kCutKLine);
    if (currentCut != nullptr) {
        auto* pane = dynamic_cast<CCutTechAnalysis*>(currentCut);
        if (pane == nullptr)
            return 0;
        pane->AttachToView(this, TRUE);
        pane->OnDataChanged(0);
        // The page opens again without the blank places a drag left after the newest bar and
        // without the last time search.
        pane->SetRightMargin(0);
        pane->ResetLocateState();
        pane->DropTemporaryIndicators();
        // A multi-chart cell opens on the period the user last chose and the initial indicators.
        const BOOL multiChart = IsMultiChart();
        int shownPeriod = period;
        if (multiChart)
            pane->RememberPeriod(&shownPeriod, 0);
        pane->ChangePeriod(shownPeriod, stock, this, 1);
        if (multiChart)
            pane->ApplyInitialIndicators();
        else if (SetMultiChartOption(1) != 0)
            pane->LoadMultiData();
    } else {
        const int charts = (pageRecord.flags >> 16) & 0xFF;
        // A new pane starts with the layout the user last left on a K-line page.
        std::vector<ZovWizardData*> initial;
        if (IMarvaneApp* app = GetMarvaneApp())
            ParseFavoriteGroups(app->GetProfileString("日线初始指标组合", "日线初始指标组合", ""), &initial);
        auto* pane = new CCutTechAnalysis(RECT{}, this, stock, charts, period, static_cast<BYTE>(viewType),
                                          static_cast<BYTE>(flag), &initial);
        FreeWizardList(&initial);
        if (int saved = period; IsMultiChart() && pane->RememberPeriod(&saved, 0))
            pane->ChangePeriod(saved, stock, this, 1);
        pane->ApplyFlipList();
        cutTable[kCutKLine] = pane;
        pane->AttachToView(this, TRUE);
        pane->OnDataChanged(0);
        currentCut = pane;
    }
    return MakePaneCurrent(currentCut);
}
