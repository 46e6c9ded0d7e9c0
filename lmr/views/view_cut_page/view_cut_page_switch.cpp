// Switching a page to another view of an instrument: the technical-analysis (K-line) page, the
// intraday trend page and the other command pages. A switch shows the view in the default page
// frame when that is another frame than the active one, else in this page; the link record keeps
// the high byte of each half of its display flags and sets the low bytes.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/threads.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <utility>

namespace {
// Trend pane styles of the last N days and of the tick chart.
constexpr DWORD kPaneMultiDay = 0x200000;
constexpr DWORD kPaneTicks = 0x400000;
constexpr int kTechUnitKind = 4;
// The tab of the tick chart in a page's tab bar.
constexpr int kTicksTab = 2;
constexpr LONG kTypeIndexTech = 36;
constexpr LONG kTypeTrend = 96;
constexpr LONG kTypeTech = 105;
constexpr LONG kTypeTicks = 113;
constexpr LONG kTypeStarField = 114;
constexpr LONG kTypeRecentDays = 115;
constexpr LONG kTypeGann = 116;
constexpr LONG kTypeDailyKLine = 40;
constexpr WORD kStockMarketClass = 0x1000;
// Display-flag halves: the high byte is the page's own, the low byte the switch's.
constexpr WORD kKeptByte = 0xFF00;
constexpr DWORD kTechAnalysisFlags = 0x00030006;
// The low byte of a trend record's display flags.
constexpr WORD kTrendLowFlags = 48;
// The low byte of a technical-analysis record's display flags without a period given: the day.
constexpr WORD kDayPeriod = 6;
// The high half of a technical-analysis record's display flags on a page in its special mode.
constexpr DWORD kSpecialModeHigh = 0x00020000;
// The application's first-use help for a view, told after a switch.
constexpr UINT kViewHelpMessage = 3022;
const char kTrendViewName[] = "分时图";
constexpr int kDefaultPageFrame = -1;

} // namespace

void CViewCutPage::PostViewHelp(const char* viewName) {
    ::PostThreadMessage(::GetCurrentThreadId(), kViewHelpMessage, 0, reinterpret_cast<LPARAM>(viewName));
}

namespace {

LONG WithLowBytes(LONG flags, WORD low, WORD high) {
    const auto oldLow = static_cast<WORD>(flags & 0xFFFF);
    const auto oldHigh = static_cast<WORD>((static_cast<DWORD>(flags) >> 16) & 0xFFFF);
    const DWORD word =
        (static_cast<DWORD>((oldHigh & kKeptByte) | high) << 16) | ((oldLow & kKeptByte) | low);
    return static_cast<LONG>(word);
}

// The technical-analysis record of an instrument made from a page's record.
StockLinkParam TechRecord(const StockLinkParam& base, const StockUserInfo& stock) {
    StockLinkParam record = base;
    record.code = stock.code;
    record.type = IsIndexMarket(stock.code.market) ? kTypeIndexTech : kTypeTech;
    record.flags = WithLowBytes(base.flags, 6, 3);
    return record;
}

// The record of a command's page: the link type and the low half of the display flags by command.
StockLinkParam CommandRecord(const StockLinkParam& base, const StockUserInfo& stock, UINT command) {
    StockLinkParam record = base;
    record.code = stock.code;
    const auto oldLow = static_cast<WORD>(base.flags & 0xFFFF);
    WORD low = static_cast<WORD>((oldLow & kKeptByte) | 0x30);
    if (command == kStarFieldCommand) {
        record.type = kTypeStarField;
        low = oldLow & kKeptByte;
    } else if (command >= kGannSquareCommand && command <= kGannSettingsCommand) {
        record.type = kTypeGann;
        low = static_cast<WORD>(command - kTechAnalysisCommand);
    } else {
        record.type = DefaultPageTypeForCode(&stock.code);
    }
    const auto high = static_cast<WORD>((static_cast<DWORD>(base.flags) >> 16) & kKeptByte);
    record.flags = static_cast<LONG>((static_cast<DWORD>(high) << 16) | low);
    return record;
}

BOOL IsRecentDaysCommand(UINT command) {
    return command >= kTwoDaysCommand && command <= kTwelveDaysCommand;
}

// The trend pane a command opened: the last N days and the day's trend show that many days, the
// tick command the tick chart, any other command the plain trend.
void ApplyTrendCommandStyle(CUODrawObj* pane, UINT command) {
    auto* trend = dynamic_cast<CCutStockTrend*>(pane);
    if (IsRecentDaysCommand(command) || command == kDayTrendCommand) {
        if (command != kDayTrendCommand)
            pane->AddStyle(kPaneMultiDay);
        if (trend != nullptr)
            trend->TakeDayCountCommand(command);
        pane->RemoveStyle(kPaneTicks);
    } else if (command == kTicksCommand) {
        pane->AddStyle(kPaneTicks);
        pane->RemoveStyle(kPaneMultiDay);
    } else {
        pane->RemoveStyle(kPaneMultiDay | kPaneTicks);
    }
    if (trend != nullptr)
        trend->ReadMultiDaySetting();
}

// The star field shows stocks only: an index or any other instrument gives way to "000001".
const StockUserInfo* StarFieldStock(const StockUserInfo* stock) {
    if (!IsIndexMarket(stock->code.market) && (stock->code.market & 0xF000) == kStockMarketClass)
        return stock;
    return FindStockByCode("000001", 0, 1, FALSE);
}

// A right-hand panel switches no view of its own: the page its frame shows takes the switch, when
// that is another live page; null otherwise.
CViewCutPage* PageBesidePanel(CViewCutPage* panel) {
    CPageFrameBase* own = panel->GetPageChildFrame();
    CViewCutPage* current = own != nullptr ? own->GetCurrentPage() : nullptr;
    return current != nullptr && current != panel && ::IsWindow(current->m_hWnd) ? current : nullptr;
}

} // namespace

CPageFrameBase* OpenDefaultPageFrame() {
    if (!PageFrameOpener)
        return nullptr;
    CPageFrameBase* frame = PageFrameOpener(kDefaultPageFrame, 0, nullptr, 0);
    return frame != nullptr ? frame : PageFrameOpener(kDefaultPageFrame, 1, nullptr, 0);
}

CPageFrameBase* OpenPageFrame(int pageId, int create, const StockUserInfo* stock, UINT command) {
    return PageFrameOpener ? PageFrameOpener(pageId, create, stock, command) : nullptr;
}

LONG DefaultPageTypeForCode(const CodeInfo* code) {
    if (code == nullptr || (code->market & 0xF000) != kStockMarketClass)
        return kTypeTrend;
    return kTypeDailyKLine;
}

BOOL IsPlaceholderStock(const StockUserInfo* stock) {
    return stock != nullptr && std::memcmp(stock->code.code, "000001", 6) == 0 && stock->name[0] == '\0';
}

void CViewCutPage::ShowRecordIn(CViewCutPage* target, const StockLinkParam& record, int activate,
                                UINT trendCommand) {
    std::vector<StockUserInfo*> list;
    if (std::vector<StockUserInfo*>* own = GetStockList())
        list = *own;
    target->GotoStock(&record, 1, 1, nullptr, 0);
    if (target != this)
        TellContainerOfSelection(target);
    if (trendCommand != 0)
        target->ApplyTrendCommand(record, trendCommand, target == this);
    target->SetPageRect(RECT{}, -1);
    CPageFrameBase* frame = target->GetPageChildFrame();
    if (target != this && frame != nullptr)
        frame->ActivateFrame(-1);
    if (activate && frame != nullptr)
        frame->RequestPageData();
    if (!list.empty())
        target->SetStockList(target->GetPageRecord(), &list, -1);
    if (frame != nullptr)
        frame->ActivatePage(target);
}

void CViewCutPage::ApplyTrendCommand(const StockLinkParam& record, UINT command, BOOL ownPage) {
    // Another frame's page also takes the tick chart's own record.
    const BOOL trendRecord = record.type == kTypeTrend || (!ownPage && record.type == kTypeTicks);
    if (currentCut == nullptr || !trendRecord)
        return;
    ApplyTrendCommandStyle(currentCut, command);
    if (!ownPage)
        return;
    // In the asking page the tick chart also shows its tab, and a tick pane becomes the page's trend.
    if (command == kTicksCommand)
        if (auto* bar = dynamic_cast<CZovCoolTab*>(GetTabBar());
            bar != nullptr && bar->GetItemCount() > kTicksTab)
            bar->SetCurSel(kTicksTab);
    if (currentCut->HasStyle(kPaneTicks)) {
        SetViewType(kViewTypeTrend);
        OpenTrend(currentCut->GetStock());
    }
}

// A page in another frame takes the record; the inner page of a container stands for it.
CViewCutPage* CViewCutPage::SwitchTargetIn(CPageFrameBase* frame) {
    CViewCutPage* target = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (target == nullptr || !::IsWindow(target->m_hWnd))
        return nullptr;
    target->CreateInnerView();
    if (target->IsContainerPage() && target->m_pInnerView != nullptr)
        return target->m_pInnerView;
    return target;
}

void CViewCutPage::TellContainerOfSelection(CViewCutPage* target) {
    // The container around the page that shows the code hears of the choice: its right-hand panel
    // follows the kind of page now shown.
    CWnd* parent = target->GetParent();
    auto* container = dynamic_cast<CViewCutPage*>(parent != nullptr ? parent->GetParent() : nullptr);
    if (container != nullptr && container->IsContainerPage())
        container->OnSelectCode(target->GetViewType(nullptr), nullptr, 0, container);
}

int CViewCutPage::ShowTechPage(const StockUserInfo* stock, int activate) {
    CPageFrameBase* activeAtEntry = GetActiveChildFrame();
    if (stock == nullptr)
        stock = GetCurrentStock(0);
    if (stock == nullptr || IsPlaceholderStock(stock))
        return 0;
    if (IsRightPanelView()) {
        if (CViewCutPage* current = PageBesidePanel(this))
            current->OnTechAnalysisCommand();
        return 0;
    }
    const StockUserInfo shown = *stock;
    CPageFrameBase* target = OpenDefaultPageFrame();
    if (target != nullptr && target != activeAtEntry) {
        CViewCutPage* page = SwitchTargetIn(target);
        if (page == nullptr)
            return 0;
        ShowRecordIn(page, TechRecord(*page->GetPageRecord(), shown), activate);
    } else {
        ShowRecordIn(this, TechRecord(*GetPageRecord(), shown), activate);
    }
    PostViewHelp(kKLineViewHelp);
    return 1;
}

void CViewCutPage::OnGannSettingsCommand() {
    if (currentCut != nullptr)
        currentCut->OnCommand(kGannSettingsCommand, 0);
}

void CViewCutPage::OnStarFieldCommand(UINT id) {
    if (currentCut != nullptr)
        currentCut->OnCommand(id, 0);
}

BOOL CViewCutPage::OnChartMenuCommand(UINT command) {
    if (ForwardChartCommand(command))
        return TRUE;
    // The day's trend takes the chart commands its menus and keys give (阶段统计, 坐标翻转, the
    // overlays' removal, the scroll of its figures) as the K-line does.
    if (auto* trend = dynamic_cast<CCutStockTrend*>(currentCut)) {
        trend->OnMenu(command, 0);
        return TRUE;
    }
    auto* pane = dynamic_cast<CCutTechAnalysis*>(currentCut);
    if (pane == nullptr)
        return FALSE;
    // The line-style dialog of the indicator the user right-clicked lives above the page.
    if (command == kMenuIndicatorQueryCommand) {
        CommandContext context;
        context.id = command;
        context.frame = GetPageFrame();
        context.page = this;
        RunCommandRunner(context);
        return TRUE;
    }
    pane->OnMenu(command, nullptr);
    return TRUE;
}

void CViewCutPage::SetTrendMode(LONG linkType) {
    StockLinkParam* record = GetPageRecord();
    record->type = linkType != 0 ? linkType : kTypeTrend;
    record->flags = WithLowBytes(record->flags, kTrendLowFlags, 0);
    if (const StockUserInfo* stock = GetCurrentStock(0))
        record->code = stock->code;
}

void CViewCutPage::SetTechAnalysisMode(int period) {
    StockLinkParam* record = GetPageRecord();
    record->type = kTypeTech;
    const auto low = static_cast<WORD>(period != 0 ? period & 0xFF : kDayPeriod);
    record->flags = WithLowBytes(record->flags, low, 0);
    // A page in its special mode keeps that mode's whole high half.
    if (IsSpecialMode())
        record->flags = static_cast<LONG>((static_cast<DWORD>(record->flags) & 0xFFFF) | kSpecialModeHigh);
    if (const StockUserInfo* stock = GetCurrentStock(0))
        record->code = stock->code;
}

void CViewCutPage::RefreshCurrentCode() {
    ApplyRecordToPage(this, this);
}

void CViewCutPage::SwitchInPlaceTo(int viewType) {
    if (GetViewType(nullptr) == viewType)
        return;
    if (viewType == kViewTypeKLine)
        SetTechAnalysisMode(0);
    else
        SetTrendMode(0);
    RefreshCurrentCode();
}

void CViewCutPage::OnTechAnalysisCommand() {
    if (IsInMultiViewFrame()) {
        ShowPageInSplit(kTechUnitKind);
        return;
    }
    ShowTechPage(nullptr, 1);
    PostViewHelp(kKLineViewHelp);
}

int CViewCutPage::OnTrendCommand() {
    if (IsRightPanelView())
        return 0;
    if (IsInMultiViewFrame())
        return ShowPageInSplit(kViewTypeTrend);
    const StockUserInfo* stock = GetCurrentStock(0);
    if (stock == nullptr || IsPlaceholderStock(stock))
        return 0;
    CPageFrameBase* frame = PageFrameOpener ? PageFrameOpener(0, 1, stock, kTrendPageCommand) : nullptr;
    int result = OpenCommandPage(kTrendPageCommand, frame);
    PostViewHelp(kTrendViewName);
    return result;
}

int CViewCutPage::OpenCommandPage(UINT command, CPageFrameBase* frame) {
    return OpenCode(nullptr, command, frame);
}

int CViewCutPage::OpenCode(const StockUserInfo* stock, UINT command, CPageFrameBase* frame) {
    if (IsRightPanelView()) {
        if (CViewCutPage* current = PageBesidePanel(this))
            current->OnTrendCommand();
        return 0;
    }
    if (stock == nullptr)
        stock = GetCurrentStock(0);
    if (stock == nullptr || IsPlaceholderStock(stock))
        return 0;
    CPageFrameBase* activeAtEntry = frame != nullptr ? nullptr : GetActiveChildFrame();
    if (frame == nullptr)
        frame = OpenDefaultPageFrame();
    if (command == kStarFieldCommand && frame != nullptr)
        stock = StarFieldStock(stock);
    if (stock == nullptr) {
        // No stock to show the star field of: the user is asked for one.
        if (CPageFrameBase* asked = frame != nullptr ? frame : GetActiveChildFrame())
            asked->SendMessage(WM_COMMAND, kChooseInstrumentCommand, 0);
        return 0;
    }
    const StockUserInfo shown = *stock;
    if (frame != nullptr && frame != activeAtEntry) {
        CViewCutPage* target = SwitchTargetIn(frame);
        if (target == nullptr)
            return 0;
        StockLinkParam record = CommandRecord(*target->GetPageRecord(), shown, command);
        if (command == kTicksCommand && record.type == kTypeTrend)
            record.type = kTypeTicks;
        if (IsRecentDaysCommand(command))
            record.type = kTypeRecentDays;
        ShowRecordIn(target, record, 1, command);
        return 1;
    }
    StockLinkParam record = *GetPageRecord();
    if (record.type != kTypeStarField)
        record.code = shown.code;
    const StockLinkParam built = CommandRecord(record, shown, command);
    record.type = built.type;
    record.flags = built.flags;
    ShowRecordIn(this, record, 1, command);
    return 1;
}

void CViewCutPage::OpenTechAnalysisFor(const StockUserInfo* stock) {
    if (stock == nullptr)
        return;
    StockLinkParam record{};
    record.code = stock->code;
    record.type = kTypeTech;
    record.flags = static_cast<LONG>(kTechAnalysisFlags);
    GotoStock(&record, 1, 1, nullptr, 0);
    SetPageRect(RECT{}, -1);
}
