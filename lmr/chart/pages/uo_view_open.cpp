// The panes a view opens for a page type: made on first use in their word of the pane table,
// reused afterwards, attached to the view and made its current pane.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/lines/cut_gann_analysis.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_star_field.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/chart/tables/draw_r_basic_info.h"
#include "lmr/chart/trend/cut_mul_index.h"
#include "lmr/chart/trend/cut_shsz_index.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/cut_trend_adl.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/index_ids.h"

namespace {
constexpr DWORD kTrendPaneStyle = 0x3000;
// An index without an index page of its own shows the index trend.
constexpr LONG kTypeIndexWithoutPage = 40;
constexpr LONG kTypeFinance = 80;
// A star-field record without flags shows a whole market.
constexpr LONG kStarFieldCategoryFlags = 0x8100;
constexpr DWORD kStarFieldPaneStyle = 0x3000;
// The flags word of a finance record that the page takes without looking the object up. The
// browser tab's record carries its tab command as flags: it finds the object without showing it.
constexpr LONG kFinanceFlagsNoFind = 104;
} // namespace

// The type is tried twice: first through its view type, which covers the trend, K-line, index and
// breadth panes, then by its number. TRUE means that the type is known, not that a pane was
// opened, because the openers' results are dropped. FALSE is returned only for a type in neither
// switch.
BOOL CUOView::OpenPaneOfType(const StockLinkParam& record, StockUserInfo* stock) {
    const LONG type = record.type;
    // The chart panes take the view type of their page type.
    switch (const int chart =
                type == kTypeIndexWithoutPage ? kViewTypeIndexTrend : CUOView::GetViewType(&record)) {
    // In the cases that set it, the view type is assigned before the opener runs, so it is already
    // the new one while the pane is attached and announced.
    case kViewTypeTrend:
        viewType = chart;
        OpenTrend(stock);
        return TRUE;
    case kViewTypeIndexKLine:
        viewType = chart;
        FreeStockList();
        OpenTechAnalysis(stock, 0);
        return TRUE;
    case kViewTypeKLine:
        viewType = chart;
        OpenTechAnalysis(stock, 0);
        return TRUE;
    case kViewTypeIndexTrend:
    case kViewTypeLeadIndexTrend:
        viewType = chart;
        OpenIndexTrend(stock);
        return TRUE;
    case kViewTypeIndexBreadth:
        viewType = chart;
        OpenIndexBreadth(stock);
        return TRUE;
    default:
        break;
    }
    switch (type) {
    // Types 24 and 33 share a view type but have separate words in the pane table, so opening one
    // does not replace the pane of the other.
    case 24:
    case 33:
        viewType = kViewTypeClassIndex;
        OpenClassIndex(type == 24 ? kCutClassIndexA : kCutClassIndexB, stock);
        return TRUE;
    case 34:
        viewType = kViewTypeClassIndex;
        OpenShSzIndex(stock);
        return TRUE;
    case 129:
    case 130:
        viewType = kViewTypeTable;
        OpenReportTable(stock);
        return TRUE;
    case 131:
        viewType = kViewTypeTable;
        OpenBlockTable(stock);
        return TRUE;
    case 132:
        viewType = kViewTypeTable;
        OpenBasicInfo(stock);
        return TRUE;
    case 134:
    case 135:
    case 136:
    case 137:
    case 144:
        viewType = kViewTypeTable;
        OpenAnalysisTable(stock);
        return TRUE;
    case 114:
        viewType = kViewTypeStarField;
        FreeStockList();
        OpenStarField(stock);
        return TRUE;
    case 116:
        viewType = kViewTypeGann;
        FreeStockList();
        OpenGann(stock);
        return TRUE;
    case 153:
        viewType = kViewTypeTable;
        OpenSpecialView(stock);
        return TRUE;
    case 97:
    case 98:
    case 99:
    case 101:
    case 102:
    case 103:
    case 104:
        viewType = kViewTypeTable;
        OpenDetailTable(stock);
        return TRUE;
    // The view type is left alone here, as the record is handed on to the K-line frame; the J
    // branch of type 272 does the same.
    case 256:
        OpenRecordInTechFrame(&record);
        return TRUE;
    case 272:
        // Only the low byte counts: 0x0003004A & 0xFF is 0x4A, which is J, whatever the higher
        // bits hold.
        if ((record.flags & 0xFF) == 'J') {
            OpenTechFrameRecord(&record);
        } else {
            viewType = kViewTypeRanking;
            OpenRankingTable(stock);
        }
        return TRUE;
    case 304:
    case 320:
        OpenSortReport(&record);
        return TRUE;
    case kTypeFinance:
        // The F10 page's finance object of the page shows itself, unless the record only names it.
        if (record.flags != kFinanceFlagsNoFind) {
            CUOBase* finance = FindFinanceObject(&record);
            if (finance != nullptr && record.flags != static_cast<LONG>(kBrowserTabCommand))
                finance->Show(1);
        }
        return TRUE;
    // These types are accepted without opening anything, so the caller does not take them for
    // unknown ones.
    case 112:
    case 288:
        return TRUE;
    default:
        return FALSE;
    }
}

void CUOView::AttachPane(CUODrawObj* pane) {
    // Chart panes bring their figures into the view with themselves; a table joins on its own.
    if (auto* cut = dynamic_cast<CCutBase*>(pane))
        cut->AttachToView(this, TRUE);
    else
        pane->AttachView(this, TRUE);
}

// A null pane clears the current pane and returns 0. Otherwise the flag is set before
// OnCutCreated, so whatever that call triggers already finds the pane active.
int CUOView::MakePaneCurrent(CUODrawObj* pane) {
    currentCut = pane;
    if (pane == nullptr)
        return 0;
    // The page hands its answers to the active objects of its list: the current pane is one.
    pane->AddFlag(kActiveObjectFlag);
    OnCutCreated(pane, pane->GetStock(), 0);
    return 1;
}

// This serves panes that may still show another instrument or none yet. The pane joins the view
// first, so it already belongs to the view when its instrument changes.
int CUOView::ShowPaneWith(CUODrawObj* pane, StockUserInfo* stock) {
    AttachPane(pane);
    pane->ChangeStock(stock);
    return MakePaneCurrent(pane);
}

// For panes whose constructor was already given the instrument, hence no ChangeStock. The slot is
// simply overwritten, so the caller must have made sure that it is empty.
int CUOView::KeepNewPane(CutWord slot, CUODrawObj* pane) {
    cutTable[slot] = pane;
    AttachPane(pane);
    return MakePaneCurrent(pane);
}

// The shared word is taken to be the one right after the own word, so the order of the CutWord
// values matters: putting a value between such a pair would make this return an unrelated pane.
CUODrawObj* CUOView::OwnOrSharedCut(CutWord own) const {
    return cutTable[own] != nullptr ? cutTable[own] : cutTable[own + 1];
}

int CUOView::OpenTrend(StockUserInfo* stock) {
    // The low byte of the page record's flags chooses the bottom chart; 0x00030006 gives 6. The
    // page record must therefore already hold the new record when this runs.
    const int period = pageRecord.flags & 0xFF;
    if (auto* pane = dynamic_cast<CCutStockTrend*>(OwnOrSharedCut(kCutTrend))) {
        AttachPane(pane);
        pane->OnDataChanged(0);
        pane->SetBottomChart(period, 0);
        pane->ChangeStock(stock);
        pane->ReadMultiDaySetting();
        return MakePaneCurrent(pane);
    }
    // The word holds a pane of another class. Overwriting it would lose the only pointer this
    // function has to that pane, so nothing is opened.
    if (OwnOrSharedCut(kCutTrend) != nullptr)
        return 0;
    auto* pane = new CCutStockTrend(RECT{}, this, stock, kTrendPaneStyle);
    cutTable[kCutTrend] = pane;
    AttachPane(pane);
    pane->OnDataChanged(0);
    pane->ReadMultiDaySetting();
    pane->SetBottomChart(period, 0);
    return MakePaneCurrent(pane);
}

int CUOView::OpenIndexTrend(StockUserInfo* stock) {
    if (CUODrawObj* pane = OwnOrSharedCut(kCutIndexTrend))
        return ShowPaneWith(pane, stock);
    return KeepNewPane(kCutIndexTrend, new CCutMajorIndexTrend(RECT{}, stock, this));
}

int CUOView::OpenIndexBreadth(StockUserInfo* stock) {
    // The breadth pane is made anew for every opening: its kind follows the page type.
    if (CUODrawObj* old = cutTable[kCutBreadth]) {
        // The current pane must not keep pointing at an object that is about to be deleted. Both
        // table words are cleared below for the same reason.
        if (old == currentCut)
            currentCut = nullptr;
        old->FreeData();
        delete old;
        cutTable[kCutBreadth] = cutTable[kCutBreadthShared] = nullptr;
    }
    // The pane's kind is fixed at construction from the page record's type, 21 for example, which
    // is why a pane made for another type cannot simply be switched.
    return KeepNewPane(kCutBreadth,
                       new CCutMajorIndexADLBBI(RECT{}, this, stock, static_cast<SHORT>(pageRecord.type)));
}

int CUOView::OpenClassIndex(CutWord slot, StockUserInfo* stock) {
    if (CUODrawObj* pane = cutTable[slot])
        return ShowPaneWith(pane, stock);
    return KeepNewPane(slot, new CCutMulIndex(RECT{}, stock, this));
}

int CUOView::OpenShSzIndex(StockUserInfo* stock) {
    CUODrawObj* pane = OwnOrSharedCut(kCutShSzIndex);
    // The constructor takes no instrument, so a new pane also has to go through ShowPaneWith to
    // receive one.
    if (pane == nullptr)
        pane = cutTable[kCutShSzIndex] = new CCutSHSZIndex(RECT{}, this);
    return ShowPaneWith(pane, stock);
}

int CUOView::OpenRightPanel(StockUserInfo* stock, int type) {
    if (CUODrawObj* panel = cutTable[kCutRightPanel]) {
        // An existing panel is never rebuilt. Outside the special mode the call succeeds without
        // changing anything, and in either mode the stock and type arguments are ignored.
        if (!IsSpecialMode())
            return 1;
        AttachPane(panel);
        viewType = kViewTypeRightPanelShown;
        MakePaneCurrent(panel);
        return 1;
    }
    if (stock == nullptr && GetCurrentMainFrame(this) != nullptr)
        stock = GetStockByCodeInfo(&pageRecord.code, FALSE);
    // Without an instrument the function leaves before the page record, the table or the view type
    // is touched.
    if (stock == nullptr)
        return 0;
    PrepareRightPanel();
    // The code is stored before the view type is worked out, because GetViewType is given this
    // same record when the caller passes type 0.
    pageRecord.code = stock->code;
    if (type == 0)
        type = GetViewType(&pageRecord);
    auto* panel = new CCutRMainManager(type, stock, this);
    cutTable[kCutRightPanel] = panel;
    AttachPane(panel);
    viewType = type;
    MakePaneCurrent(panel);
    return 1;
}

int CUOView::OpenBasicInfo(StockUserInfo* stock) {
    CUODrawObj* table = cutTable[kCutBasicInfo];
    if (IsDisplayMode(1) && table != nullptr) {
        // A table kept for the page is shown again for the new instrument; a second one would have
        // no owner.
        return ShowPaneWith(table, stock);
    }
    // Outside that display mode the old table is replaced, and it is removed from currentCut
    // before it is deleted. Its word in the table is overwritten straight afterwards.
    if (table != nullptr) {
        if (table == currentCut)
            currentCut = nullptr;
        table->FreeData();
        delete table;
    }
    table = cutTable[kCutBasicInfo] = new CDrawRBasicInfo();
    return ShowPaneWith(table, stock);
}

int CUOView::OpenGann(StockUserInfo* stock) {
    auto* pane = dynamic_cast<CCutGannAnalysis*>(cutTable[kCutGann]);
    if (pane == nullptr) {
        // An occupied word whose pane failed the cast belongs to another class; it is left in
        // place and 0 is returned.
        if (cutTable[kCutGann] != nullptr)
            return 0;
        pane = new CCutGannAnalysis(RECT{}, this, stock);
        cutTable[kCutGann] = pane;
    }
    // This runs for a reused pane too, so the pane gets the current link record as well as the new
    // instrument.
    pane->SetLinkRecord(&pageRecord);
    pane->Setup(stock, this);
    return ShowPaneWith(pane, stock);
}

int CUOView::OpenStarField(StockUserInfo* stock) {
    auto* pane = dynamic_cast<CCutStarField*>(cutTable[kCutStarField]);
    if (pane == nullptr) {
        if (cutTable[kCutStarField] != nullptr)
            return 0;
        pane = new CCutStarField(RECT{}, this, stock, kStarFieldPaneStyle);
        cutTable[kCutStarField] = pane;
    }
    AttachPane(pane);
    // The default goes into the page record itself, not a copy, and before SetCategory, so page
    // and pane hold the same flags. A reused pane learns of the new instrument only through this
    // record, as stock is used just by the constructor.
    if (pageRecord.flags == 0)
        pageRecord.flags = kStarFieldCategoryFlags;
    pane->SetCategory(&pageRecord);
    return MakePaneCurrent(pane);
}

void CUOView::SetIndexPage(int type) {
    if (GetCurrentMainFrame(this) == nullptr)
        return;
    // The one number serves as page type and as index number. If no index has that number, the
    // type still changes and the record keeps its former code.
    pageRecord.type = type;
    if (StockUserInfo* index = FindStockByNumber(type))
        pageRecord.code = index->code;
}

int CUOView::GoBack() {
    if (currentCut == nullptr) {
        HasSideWindow();
        return 0;
    }
    // A non-zero result means the pane used the step back for itself, so the view stays on it and
    // reports the step as done.
    if (currentCut->ResetCursor() != 0)
        return 1;
    std::unique_ptr<CreatedDrawObjInfo> removed;
    CreatedDrawObjInfo* before = TakeCreatedObject(&createdObjects, currentCut, &removed, 1);
    if (before == nullptr)
        return 0;
    // The removed entry is destroyed when this function returns. If it owns the current pane,
    // currentCut lets go of that pane first, before GotoStock puts another in its place.
    if (removed && removed->ownsCut && removed->cut == currentCut)
        currentCut = nullptr;
    // The earlier page is opened again from its record through the ordinary route, so the pane
    // table and the reuse rules apply as for any link.
    GotoStock(before->Refresh(), 1, 1, nullptr, 0);
    DrawCurrentCut(RECT{}, -1);
    OnLayoutChanged();
    return 1;
}
