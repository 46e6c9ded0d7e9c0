#include "lmr/views/menu_action.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/index_ids.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/resting_state.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

MenuActionPickers g_pickers;

// Link types of the actions.
constexpr LONG kKLineType = 36;
constexpr LONG kTrendType = 96;
constexpr LONG kTechAnalysisType = 105;
constexpr LONG kCategoryType = 130;
constexpr LONG kMultiChartType = 132;
constexpr LONG kSeveralType = 256;
constexpr LONG kRankingType = 272;
constexpr LONG kAnnouncementType = 80;
constexpr LONG kFirstIndexType = 16;
constexpr LONG kLastIndexType = 34;
constexpr WORD kShanghaiAShares = 0x1101;
constexpr LONG kCategoryKind = 0x8100;
constexpr LONG kGridRanking = 74;

bool PickInstrument(StockLinkParam* record) {
    CPageFrameBase* frame = GetActiveChildFrame();
    return g_pickers.instrument && g_pickers.instrument(frame, record);
}

CViewCutPage* CurrentPageOf(CPageFrameBase* frame) {
    return frame != nullptr ? frame->GetCurrentPage() : nullptr;
}

CViewCutPage* OpenFramePage(int pageId) {
    return CurrentPageOf(OpenPageFrame(pageId, 1, nullptr, 0));
}

} // namespace

MenuActionPickers& GetMenuActionPickers() {
    return g_pickers;
}

CString SplitMenuItem(CString& text) {
    const int mark = text.Find('?');
    if (mark < 0) {
        CString shown = text;
        text.Empty();
        return shown;
    }
    const CString shown = text.Left(mark);
    text = text.Mid(mark + 1);
    return shown;
}

int RunMenuAction(const CString& action) {
    if (action.IsEmpty() || GetActiveChildFrame() == nullptr)
        return 0;
    const int separator = action.Find(';');
    const CString parameterText = separator >= 0 ? action.Mid(separator + 1) : CString();
    const bool hasParameter = !parameterText.IsEmpty();
    const LONG parameter = std::atol(parameterText);
    StockLinkParam record{};
    record.type = std::atol(separator >= 0 ? action.Left(separator) : action);
    CViewCutPage* page = nullptr;
    switch (record.type) {
    case kKLineType:
    case kTrendType:
        record.flags = hasParameter ? parameter : 0x30;
        if (!PickInstrument(&record))
            return 0;
        break;
    case kTechAnalysisType:
        if (!PickInstrument(&record))
            return 0;
        break;
    case kCategoryType: {
        record.flags = hasParameter ? (parameter | 0x8000) : kCategoryKind;
        record.code.market = kShanghaiAShares;
        WORD market = 0;
        if (!g_pickers.stockType || !g_pickers.stockType(GetActiveChildFrame(), &market))
            return 0;
        if (CViewCutPage* active = CurrentPageOf(GetActiveChildFrame())) {
            active->GetPageRecord()->flags = kCategoryKind;
            active->GetPageRecord()->code.market = market;
            record = *active->GetPageRecord();
        }
        std::memset(record.extra, 0, sizeof record.extra);
        break;
    }
    case kMultiChartType:
        record.flags = hasParameter ? (parameter | 0x100) : 0x84;
        record.code.market = kShanghaiAShares;
        if ((page = OpenFramePage(kMultiStockCommand)) == nullptr)
            return 0;
        break;
    case kSeveralType:
        record.flags = hasParameter ? (parameter | 0x8000) : kCategoryKind;
        record.code.market = kShanghaiAShares;
        if (!PickInstrument(&record))
            return 0;
        std::memset(record.code.code, 0, sizeof record.code.code);
        if ((page = OpenFramePage(kMultiStockCommand)) == nullptr)
            return 0;
        break;
    case kRankingType:
        record.flags = hasParameter ? (parameter | 0x100) : 0x140;
        record.code.market = kShanghaiAShares;
        if (!PickInstrument(&record))
            return 0;
        if ((page = OpenFramePage((record.flags & 0xFF) == kGridRanking ? kMultiStockCommand
                                                                        : static_cast<int>(kReportPageId))) ==
            nullptr)
            return 0;
        break;
    case kAnnouncementType:
        if (!hasParameter)
            return 0;
        record.flags = parameter;
        if ((page = OpenFramePage(static_cast<int>(kInformationPageId))) == nullptr)
            return 0;
        break;
    default:
        if (record.type < kFirstIndexType || record.type > kLastIndexType)
            return 0;
        if (const StockUserInfo* index = FindStockByNumber(parameter))
            record.code = index->code;
        break;
    }
    if (page == nullptr && (page = OpenFramePage(-1)) == nullptr)
        return 0;
    page->GotoStock(&record, 1, 1, nullptr, 0);
    page->SetPageRect(RECT{}, -1);
    if (record.type != kAnnouncementType)
        page->SendRequests();
    page->SetFocus();
    return 1;
}
