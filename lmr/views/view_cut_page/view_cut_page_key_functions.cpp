// The page's key functions: the trend and K-line toggle, the period steps, the index pages and
// their indicator cycles, End and Home on the market overview, the own-selection, trade and
// add-to-selection commands. Each writes this page's record; the key handler then opens it in the
// frame's current page.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/page_titles_by_command.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/carrier_values.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/index_ids.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int kKeyUsedUp = 1024;
constexpr LONG kIgnoresKeysType = 1;
constexpr LONG kFirstIndexPage = 16;
constexpr LONG kLastIndexPage = 34;
constexpr LONG kIndexKLineType = 36;
constexpr LONG kIndexDailyType = 40;
constexpr LONG kTrendPageType = 96;
constexpr LONG kKLinePageType = 105;
constexpr LONG kMarketOverviewType = 272;
constexpr int kDailyPeriod = 6;
// A page's state bit that keeps the indicator cycle from stepping back.
constexpr DWORD kStateNoIndicatorStepBack = 0x10000;

// The index indicator pages an exchange cycles through.
constexpr LONG kShanghaiIndicators[] = {17, 18, 21, 22, 23};
constexpr LONG kShenzhenIndicators[] = {26, 27, 30, 31, 32};

BOOL IsIndexPageType(LONG type) {
    return type >= kFirstIndexPage && type <= kLastIndexPage;
}

// The next (previous) index page: the leading-indicator pages and the ADL, long/short and
// buy/sell-force pages are left out of the walk, which wraps round.
LONG StepIndexPageType(LONG type, BOOL forward) {
    if (forward) {
        ++type;
        if (type == 18 || type == 27)
            ++type;
        else if (type >= 21 && type <= 23)
            type = 24;
        else if (type >= 30 && type <= 32)
            type = 33;
        return type > kLastIndexPage ? kFirstIndexPage : type;
    }
    --type;
    if (type == 18 || type == 27)
        --type;
    else if (type >= 21 && type <= 23)
        type = 20;
    else if (type >= 30 && type <= 32)
        type = 29;
    return type < kFirstIndexPage ? kLastIndexPage : type;
}

// A frame opened from one of the user's layouts: its name is a stored page definition.
BOOL ShowsUserLayout(CPageFrameBase* frame) {
    PageDefineItem definition;
    const CString& name = frame->GetPageDefinition().name;
    return !name.IsEmpty() && GetPageInfoSetting().GetPageInfo(name, &definition) == 1;
}

LONG MakeFlags(int low, int high) {
    return static_cast<LONG>((static_cast<DWORD>(high & 0xFFFF) << 16) | static_cast<DWORD>(low & 0xFFFF));
}
} // namespace

int CViewCutPage::KeyEndOrHome(CUOView* page) {
    const StockLinkParam* record = page != nullptr ? page->GetPageRecord() : GetPageRecord();
    return record->type == kMarketOverviewType ? 1 : 0;
}

int CViewCutPage::StepIndexPage(CUOView* page, BOOL forward) {
    const LONG type = (page != nullptr ? page->GetPageRecord() : GetPageRecord())->type;
    if (!IsIndexPageType(type))
        return type == kMarketOverviewType ? 1 : 0;
    StockLinkParam* own = GetPageRecord();
    own->type = StepIndexPageType(type, forward);
    const StockUserInfo* index = FindStockByNumber(own->type);
    if (index == nullptr)
        return 0;
    own->code = index->code;
    return 1;
}

int CViewCutPage::StepIndexIndicator(CUOView* page, BOOL forward) {
    const StockLinkParam* record = page != nullptr ? page->GetPageRecord() : GetPageRecord();
    if (!IsIndexPageType(record->type))
        return 0;
    const WORD exchange = record->code.market & 0xFFF0;
    const LONG* first = exchange == 0x1100   ? std::begin(kShanghaiIndicators)
                        : exchange == 0x1200 ? std::begin(kShenzhenIndicators)
                                             : nullptr;
    if (first == nullptr)
        return 0;
    const LONG* last = first + std::size(kShanghaiIndicators);
    StockLinkParam* own = GetPageRecord();
    const LONG* at = std::find(first, last, own->type);
    if (at == last)
        return 0;
    const std::ptrdiff_t count = last - first;
    own->type = first[((at - first) + (forward ? 1 : count - 1)) % count];
    return 1;
}

int CViewCutPage::OnKeyFunction15(CUOView* page) {
    if (page == nullptr || page->TestState(kStateNoIndicatorStepBack))
        return 0;
    return StepIndexIndicator(page, FALSE);
}

BOOL CViewCutPage::InMultiPageLayout() {
    if (!TestState(kStateInSplitPage) && !IsEmbedded())
        return FALSE;
    CPageFrameBase* active = GetActiveChildFrame();
    return active != nullptr && active->GetViewList()->size() > 1;
}

CViewCutPage* CViewCutPage::ActivateLayoutChart(int viewType) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr || viewType == 0)
        return nullptr;
    for (CUOBaseView* view : *frame->GetViewList()) {
        auto* split = dynamic_cast<CUOSplitViewBase*>(view);
        CViewCutPage* chart = split != nullptr ? split->GetShownView() : dynamic_cast<CViewCutPage*>(view);
        if (chart != nullptr && chart != this && chart->IsViewType(viewType)) {
            frame->ActivatePage(chart);
            return chart;
        }
    }
    return nullptr;
}

int CViewCutPage::OnKeyToggleDailyTrend(CUOView*) {
    // In a layout of several pages the trend and the K-line are two of its charts: the other one
    // becomes the active page.
    if (InMultiPageLayout())
        return ActivateLayoutChart(IsViewType(kViewTypeTrend)   ? kViewTypeKLine
                                   : IsViewType(kViewTypeKLine) ? kViewTypeTrend
                                                                : 0) != nullptr
                   ? 1
                   : 0;
    if (CPageFrameBase* frame = GetPageChildFrame(); frame != nullptr && ShowsUserLayout(frame))
        return OpenLayoutOfOtherChart(frame);
    return ToggleRecordChart();
}

int CViewCutPage::ToggleRecordChart() {
    StockLinkParam* record = GetPageRecord();
    const int low = LOWORD(record->flags) & 0xFF00;
    const int high = HIWORD(record->flags) & 0xFF00;
    const StockUserInfo* stock = GetStock();
    auto takeCode = [record, stock] {
        if (stock != nullptr)
            record->code = stock->code;
    };
    const LONG type = record->type;
    if (type > kMarketOverviewType)
        return 0;
    if (type == kMarketOverviewType)
        return 1;
    if ((type >= 16 && type <= 23) || (type >= 25 && type <= 32) || type == kIndexDailyType) {
        record->type = kIndexKLineType;
        record->flags = MakeFlags(low | kDailyPeriod, high);
        takeCode();
        return 1;
    }
    if (type == 24 || (type >= 33 && type <= 35))
        return 0;
    if (type == kIndexKLineType) {
        takeCode();
        record->type = DefaultPageTypeForCode(&record->code);
        record->flags = MakeFlags(low, high);
        return 1;
    }
    if (type == 80 || type == kKLinePageType || type == 114 || type == 116) {
        // The settings hold no trend period of their own: the trend opens with its default one.
        record->type = kTrendPageType;
        record->flags = MakeFlags(low, high);
        takeCode();
        return 1;
    }
    if (type == kTrendPageType) {
        record->type = kKLinePageType;
        record->flags = MakeFlags(low | kDailyPeriod, IsSpecialMode() ? 2 : high);
        takeCode();
        return 1;
    }
    return 0;
}

int CViewCutPage::OpenLayoutOfOtherChart(CPageFrameBase* frame) {
    // In a layout the user made, the other chart of the instrument is the page the style names for
    // the technical analysis (from a trend) or the trend (from anything else).
    StockLinkParam* record = GetPageRecord();
    CString name;
    if (HasPageForCommand(
            &record->code,
            static_cast<int>(record->type == kTrendPageType ? kTechAnalysisCommand : kTrendPageCommand),
            &name) == 0)
        return kKeyUsedUp;
    CPageFrameBase* target = frame->OpenLayoutByName(name, &record->code);
    if (target == nullptr)
        target = OpenPageFrame(-1, 0, nullptr, 0);
    if (target == nullptr)
        target = OpenPageFrame(-1, 1, nullptr, 0);
    if (target != nullptr && target != GetActiveChildFrame())
        if (CViewCutPage* page = target->GetCurrentPage(); page != nullptr && page != this) {
            page->SetPageRecord(record);
            page->SetStockList(record, GetStockList(), -1);
        }
    return kKeyUsedUp;
}

int CViewCutPage::OnKeyKLineChart(CUOView* page) {
    if (!InMultiPageLayout()) {
        // In the user's layouts Enter on a trend opens the technical-analysis layout; on anything
        // else it asks the frame for a new split page.
        CPageFrameBase* frame = GetPageChildFrame();
        if (frame == nullptr || !ShowsUserLayout(frame))
            return OnKeyToggleDailyTrend(page);
        if (GetPageRecord()->type != kTrendPageType) {
            frame->SendMessage(WM_COMMAND, kNewSplitPageCommand, 0);
            return 0;
        }
        PostViewHelp(kKLineViewHelp);
        return OpenLayoutOfOtherChart(frame);
    }
    ActivateLayoutChart(IsViewType(kViewTypeTrend)   ? kViewTypeKLine
                        : IsViewType(kViewTypeKLine) ? kViewTypeTable
                                                     : 0);
    return 0;
}

int CViewCutPage::OnKeyWatchList(CUOView*) {
    if (GetPageRecord()->type == kIgnoresKeysType)
        return kKeyUsedUp;
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(WM_COMMAND, kOwnSelectionCommand, 0);
    return kKeyUsedUp;
}

int CViewCutPage::OnKeyNextPeriod(CUOView* page, UINT repeat, UINT flags) {
    return StepPeriod(page, repeat, flags, TRUE);
}

int CViewCutPage::OnKeyPrevPeriod(CUOView* page, UINT repeat, UINT flags) {
    return StepPeriod(page, repeat, flags, FALSE);
}

int CViewCutPage::StepPeriod(CUOView*, UINT repeat, UINT flags, BOOL forward) {
    // A comprehensive page steps its main chart as well.
    if (m_pMainView != nullptr && m_pMainView != this)
        forward ? m_pMainView->OnKeyNextPeriod(nullptr, repeat, flags)
                : m_pMainView->OnKeyPrevPeriod(nullptr, repeat, flags);
    StockLinkParam* record = GetPageRecord();
    if (forward && record->type == kTrendPageType && !IsSpecialMode())
        return OnKeyToggleDailyTrend(nullptr);
    // The frame that wants a given period sends the page F8 with the period in the key's flags.
    const std::optional<UINT> wanted =
        forward ? PeriodOfKeyLParam(MAKELPARAM(repeat, flags), messages::ParentMessage()) : std::nullopt;
    int period = 0;
    if (wanted.value_or(0) != 0)
        period = static_cast<int>(*wanted);
    else if (record->type == kTrendPageType)
        period = (LOWORD(record->flags) & 0xFF00) | (forward ? 2 : 1);
    else
        period = forward ? NextPeriod(record->flags & 0xFF) : PrevPeriod(record->flags & 0xFF);
    record->type = kKLinePageType;
    record->flags = MakeFlags(period, IsSpecialMode() ? 1 : (HIWORD(record->flags) & 0xFF00) | 3);
    if (const StockUserInfo* stock = GetStock())
        record->code = stock->code;
    return 1;
}

int CViewCutPage::KeyTrade() {
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->SendMessage(WM_COMMAND, kTradeCommand, 0);
    return kKeyUsedUp;
}

int CViewCutPage::KeyAddSelfSelect() {
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->SendMessage(WM_COMMAND, kToggleSelfSelectedCommand, 0);
    return kKeyUsedUp;
}
