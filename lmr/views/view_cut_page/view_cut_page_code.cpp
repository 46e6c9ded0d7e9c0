// The page container's requests, code changes, unit numbers of linked pages and stock stepping.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/splitter_wnd.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
CodeInfo g_lastLinkedCode{};
int g_installIdRequested = 0;
int g_installIdPending = 0;

// A decimal number up to the first non-digit; 0 without digits.
SHORT LeadingNumber(const char* text) {
    return static_cast<SHORT>(std::strtol(text != nullptr ? text : "", nullptr, 10));
}

CString UnitText(SHORT number) {
    CString text;
    text.Format("%i", number);
    return text;
}

} // namespace

void AppendPageAsk(CViewCutPage* page, BYTE serial, AskPacketList* packets, std::vector<int>* lengths,
                   bool front, std::vector<StockUserInfo*>* stocks) {
    if (page == nullptr)
        return;
    StockUserInfo* main = nullptr;
    int length = 0;
    BYTE* packet = page->MakeAsk(&main, serial, &length, 0, stocks, packets, lengths);
    TakeAskPacket(packets, packet, length, front, lengths);
}

const CodeInfo& GetLastLinkedCode() {
    return g_lastLinkedCode;
}

void SetInstallIdFlags(int requested, int pending) {
    g_installIdRequested = requested;
    g_installIdPending = pending;
}

void GetInstallIdFlags(int* requested, int* pending) {
    *requested = g_installIdRequested;
    *pending = g_installIdPending;
}

void AppendPendingFrameRequests(CPageFrameBase* frame, BYTE serial, AskPacketList* packets) {
    if (!g_installIdPending)
        return;
    frame->BuildFloatWatchRequests(packets);
    if (g_installIdRequested == 0) {
        frame->SendInstallId(serial, packets);
        frame->SendInstallIdByMarket(serial, packets);
        g_installIdRequested = 1;
    }
    g_installIdPending = 0;
}

CViewCutPage* CUOSplitViewBase::GetShownView() {
    CViewCutPage* shown = GetMainChartView();
    return shown != nullptr ? shown : this;
}

IMPLEMENT_DYNCREATE(CUOSplitViewBase, CUOTabManagerView)

// Unit numbers.

CUOSplitViewBase* CViewCutPage::FindParentSplitView() {
    CWnd* window = this;
    while (window != nullptr && ::IsWindow(window->m_hWnd) &&
           dynamic_cast<CUOSplitViewBase*>(window) == nullptr &&
           dynamic_cast<CSplitterWnd*>(window) == nullptr)
        window = window->GetParent();
    return dynamic_cast<CUOSplitViewBase*>(window);
}

CViewCutPage* CViewCutPage::FindPageOfKind(int kind) {
    CPageFrameBase* frame = ActivePageFrame();
    if (frame == nullptr)
        return nullptr;
    for (CUOBaseView* view : *frame->GetViewList()) {
        auto* unit = dynamic_cast<CUOSplitViewBase*>(view);
        CViewCutPage* page = unit != nullptr ? unit->GetShownView() : nullptr;
        if (page != nullptr && page->GetPageKind() == kind)
            return page;
    }
    return nullptr;
}

BOOL CViewCutPage::IsUnitNumber(SHORT number) {
    CUOSplitViewBase* unit = FindParentSplitView();
    return unit != nullptr && unit->IsUnitNumber(number);
}

SHORT CViewCutPage::GetUnitNumber() {
    CUOSplitViewBase* unit = FindParentSplitView();
    return unit != nullptr ? unit->GetUnitNumber() : CUOSplitViewBase::kNoUnit;
}

void CViewCutPage::SetUnitNumber(SHORT number) {
    if (CUOSplitViewBase* unit = FindParentSplitView())
        unit->SetUnitNumber(number);
}

int CViewCutPage::CollectLinkedUnitNumbers(CStringArray* list, BOOL fallBack) {
    CPageFrameBase* frame = GetPageChildFrame();
    list->RemoveAll();
    if (frame != nullptr)
        frame->ReadPageValue(UnitText(GetUnitNumber()), list);
    if (!fallBack || list->GetSize() > 0)
        return static_cast<int>(list->GetSize());
    if (frame == nullptr)
        return 0;
    for (CUOBaseView* view : *frame->GetViewList())
        if (auto* page = dynamic_cast<CViewCutPage*>(view);
            page != nullptr && !page->TestState(kStateClosing))
            list->Add(UnitText(page->GetUnitNumber()));
    return static_cast<int>(list->GetSize());
}

CViewCutPage* CViewCutPage::FindLinkedUnitPage(const char* text) {
    return FindPageByUnitNumber(LeadingNumber(text));
}

CViewCutPage* CViewCutPage::FindPageByUnitNumber(SHORT number) {
    std::vector<CUOBaseView*>* views = GetFrameViewList();
    if (views == nullptr)
        return nullptr;
    for (CUOBaseView* view : *views)
        if (auto* page = dynamic_cast<CViewCutPage*>(view);
            page != nullptr && !page->TestState(kStateClosing) && page->IsUnitNumber(number))
            return page;
    return nullptr;
}

// Requests.

BYTE* CViewCutPage::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                            std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                            std::vector<int>* lengths) {
    if (currentCut == nullptr) {
        if (IsLinkedWindowMode())
            return m_pLinkedWnd->MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    CViewCutPage* side = m_pRightView != nullptr ? m_pRightView : m_pLinkedBar;
    if (side != nullptr && ::IsWindow(side->m_hWnd) && serial != 0xFF) {
        if (CViewCutPage* right = m_pRightView != nullptr ? GetRightSubView() : m_pLinkedBar;
            right != nullptr)
            if (CUODrawObj* panel = right->GetRightPanelPane()) {
                int length = 0;
                BYTE* packet =
                    panel->MakeAsk(nullptr, NextAskSerial(0), &length, 0, nullptr, packets, lengths);
                TakeAskPacket(packets, packet, length, false, lengths);
            }
    }
    if (m_pWatchView != nullptr) {
        int length = 0;
        BYTE* packet = m_pWatchView->MakeAsk(stock, serial, &length, mode, stocks, packets, lengths);
        TakeAskPacket(packets, packet, length, false, lengths);
    }
    return currentCut->MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
}

BYTE* CViewCutPage::MakeAskOfFollowers(StockUserInfo** stock, BYTE serial, int* outLength, int,
                                       std::vector<StockUserInfo*>*, AskPacketList* packets,
                                       std::vector<int>* lengths) {
    for (CViewCutPage* follower : m_arFollowPages) {
        if (follower == nullptr)
            continue;
        if (stock != nullptr)
            *stock = nullptr;
        int length = 0;
        BYTE* packet = follower->MakeAsk(stock, serial, &length, 0, nullptr, packets, lengths);
        TakeAskPacket(packets, packet, length, false, lengths);
    }
    if (outLength != nullptr)
        *outLength = 0;
    return nullptr;
}

int CViewCutPage::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                          const std::vector<StockUserInfo*>* stocks) {
    if (record == nullptr)
        return ShowCode(stock, flag, stocks);
    StockLinkParam shown = *record;
    if (stock != nullptr)
        shown.code = stock->code;
    SetPageRecord(&shown);
    if (stock != nullptr)
        SetCurrentStock(stock);
    if (stocks != nullptr)
        SetStockList(record, stocks, -1);
    return 1;
}

namespace {
// The link types a page keeps whatever instrument it is given.
bool KeepsLinkType(LONG type) {
    return type == 105 || type == 36 || type == 117;
}
// The flags of a trend reached from a code.
constexpr LONG kCodeTrendFlags = 48;
constexpr LONG kCodeTrendType = 96;
} // namespace

int CViewCutPage::ShowCode(const StockUserInfo* stock, int flags, const std::vector<StockUserInfo*>* stocks) {
    // Through the virtual: a side view that shows no page of its own takes the code its way.
    for (CViewCutPage* side : {m_pMainView, m_pRightView, m_pLinkedBar})
        if (side != nullptr && side != this)
            side->SetCode(stock, flags, nullptr, stocks);
    if (IsLinkedWindowMode() || stock == nullptr)
        return 0;
    StockLinkParam record = *GetPageRecord();
    const LONG type = record.type;
    const bool index = IsIndexMarket(stock->code.market) != FALSE;
    bool takesCode = true;
    if (type == kCodeTrendType) {
        if (index) {
            record.type = DefaultPageTypeForCode(&stock->code);
            record.flags = kCodeTrendFlags;
        }
    } else if (KeepsLinkType(type)) {
        // The chart keeps its type and shows the new instrument.
    } else if ((type >= 16 && type <= 34) || type == 40) {
        record.type = index ? DefaultPageTypeForCode(&stock->code) : kCodeTrendType;
        record.flags = kCodeTrendFlags;
    } else if ((type >= 160 && type <= 163) || type < 0) {
        takesCode = HIWORD(static_cast<DWORD>(flags)) == 0;
    } else {
        record.type = type >= 1 ? kCodeTrendType : DefaultPageTypeForCode(&stock->code);
        record.flags = kCodeTrendFlags;
    }
    if (takesCode)
        record.code = stock->code;
    SetPageRecord(&record);
    GotoStock(&record, 1, 1, nullptr, 0);
    SetPageRect(RECT{}, -1);
    if (LOWORD(static_cast<DWORD>(flags)) != 0)
        SendRequests();
    if (stocks != nullptr)
        SetStockList(&record, stocks, -1);
    return 1;
}

namespace {
// What a code change hands to the pages it visits, and the requests it gathers from them.
struct CodeChangeBatch {
    StockUserInfo local{};
    StockLinkParam link{};
    std::unique_ptr<std::vector<StockUserInfo*>> stocks;
    BYTE serial = 0;
    AskPacketList packets;
    std::vector<int> lengths;
};

// The instrument (a zeroed one when none), the page's record under its own type and a copy of its
// list; the instrument becomes the last linked code.
void PrepareCodeChange(CViewCutPage* page, const StockUserInfo* stock, CodeChangeBatch* batch) {
    if (stock != nullptr) {
        batch->local = *stock;
        g_lastLinkedCode = stock->code;
    }
    batch->serial = NextAskSerial(1);
    batch->link = *page->GetPageRecord();
    batch->link.type = static_cast<WORD>(page->GetViewType(nullptr));
    if (std::vector<StockUserInfo*>* own = page->GetStockList(); own != nullptr && !own->empty())
        batch->stocks = std::make_unique<std::vector<StockUserInfo*>>(*own);
}

bool IsCodeChangeKind(int kind) {
    return kind == CViewCutPage::kCodeGridRow || kind == CViewCutPage::kCodeNew ||
           kind == CViewCutPage::kCodeRefresh;
}

// A linked unit showing an intraday trend page (or a linked trend page itself) has its trend panes
// read the number of days anew, so the days it shows follow a change of the setting made elsewhere.
void RereadMultiDaySetting(CViewCutPage* target) {
    auto* unit = dynamic_cast<CUOTabManagerView*>(target);
    auto* shown = unit != nullptr ? dynamic_cast<CViewCutPage*>(unit->GetActiveView()) : target;
    if (shown == nullptr || shown->GetViewType(nullptr) != CUOView::kViewTypeTrend ||
        shown->m_pMainView == nullptr)
        return;
    for (CUODrawObj* pane : {shown->GetCut(CUOView::kCutTrend), shown->m_pMainView->GetCurrentCut()})
        if (auto* trend = dynamic_cast<CCutStockTrend*>(pane))
            trend->ReadMultiDaySetting();
}

// A linked page takes the code (unless the change only refreshes) and gives its requests; with
// rereadDays its trend panes first read the number of days anew, so they ask for the days now set.
void VisitCodeTarget(CViewCutPage* target, int kind, CodeChangeBatch* batch, bool asks, bool rereadDays) {
    if (kind != CViewCutPage::kCodeRefresh)
        target->SetCode(&batch->local, 0, &batch->link, batch->stocks.get());
    if (rereadDays)
        RereadMultiDaySetting(target);
    if (asks)
        AppendPageAsk(target, batch->serial, &batch->packets, &batch->lengths, false);
}

// The gathered requests go out with the frame's standing ones and, once, the installation's.
void SendCodeChangeBatch(CPageFrameBase* frame, CodeChangeBatch* batch) {
    if (batch->packets.empty())
        return;
    std::vector<StockUserInfo*> shown;
    frame->CollectFrameStocks(&shown, -1, nullptr);
    AppendPendingFrameRequests(frame, batch->serial, &batch->packets);
    if (frame->m_hWnd != nullptr)
        frame->SendMessage(WM_FRAME_CODE_CHANGED, 0, 0);
    SendAskBatch(batch->serial, batch->packets, shown, CViewCutPage::kCodeChangeAskFlags);
}
} // namespace

int CViewCutPage::ChangeCode(int kind, const StockUserInfo* stock, int send, int scope) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return 0;
    CStringArray numbers;
    const int count = CollectLinkedUnitNumbers(&numbers, kind == kCodeGridRow);
    CodeChangeBatch batch;
    PrepareCodeChange(this, stock, &batch);

    std::vector<CViewCutPage*> targets;
    if (scope == 1) {
        for (CUOBaseView* view : *frame->GetViewList())
            if (auto* unit = dynamic_cast<CUOSplitViewBase*>(view))
                targets.push_back(unit->GetShownView());
    } else {
        for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
            targets.push_back(FindLinkedUnitPage(numbers[i]));
    }
    if (IsCodeChangeKind(kind))
        for (CViewCutPage* target : targets)
            if (target != nullptr)
                VisitCodeTarget(target, kind, &batch, target != this && target->GetMainChartView() != this,
                                true);
    if (kind == kCodeNew || kind == kCodeRefresh) {
        AppendPageAsk(this, batch.serial, &batch.packets, &batch.lengths, true);
        for (CViewCutPage* side : {m_pSideView, m_pMainView, m_pDrivenView})
            AppendPageAsk(side, batch.serial, &batch.packets, &batch.lengths, false);
        if (auto* trend = dynamic_cast<CCutStockTrend*>(currentCut);
            trend != nullptr && GetViewType(nullptr) == kViewTypeTrend)
            trend->AppendExtraRequests(batch.serial, batch.packets, batch.lengths);
    }
    if (send != 0)
        SendCodeChangeBatch(frame, &batch);
    UpdateFrameCaption(0);
    return count;
}

int CViewCutPage::ChangeCodeThrough(CViewCutPage* asker, const StockUserInfo* stock, int send) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return 0;
    CodeChangeBatch batch;
    PrepareCodeChange(this, stock, &batch);
    AppendPageAsk(asker, batch.serial, &batch.packets, &batch.lengths, false);
    if (send != 0)
        SendCodeChangeBatch(frame, &batch);
    UpdateFrameCaption(0);
    return 0;
}

int CViewCutPage::ChangeCodeEx(int kind, const StockUserInfo* stock, int send) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (stock == nullptr || frame == nullptr)
        return 0;
    auto* target = dynamic_cast<CViewCutPage*>(frame->GetRecentPane(0));
    if (target == nullptr || target == this)
        return 0;
    CStringArray numbers;
    target->CollectLinkedUnitNumbers(&numbers, FALSE);
    numbers.Add(UnitText(target->GetUnitNumber()));
    CodeChangeBatch batch;
    PrepareCodeChange(this, stock, &batch);
    if (IsCodeChangeKind(kind))
        for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
            if (CViewCutPage* page = FindLinkedUnitPage(numbers[i]); page != nullptr)
                VisitCodeTarget(page, kind, &batch, page != this, false);
    if (kind == kCodeNew || kind == kCodeRefresh)
        AppendPageAsk(this, batch.serial, &batch.packets, &batch.lengths, false);
    if (!batch.packets.empty()) {
        std::vector<StockUserInfo*> shown;
        frame->CollectFrameStocks(&shown, -1, nullptr);
        if (send != 0) {
            frame->AddFrameRequests(batch.serial, &batch.packets);
            SendAskBatch(batch.serial, batch.packets, shown, kCodeChangeAskFlags);
        }
    }
    UpdateFrameCaption(0);
    return 1;
}

int CViewCutPage::SendPaneCommandToSplitPages(int command, int a, int b) {
    CStringArray numbers;
    const int count = CollectLinkedUnitNumbers(&numbers, FALSE);
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i) {
        CViewCutPage* page = FindLinkedUnitPage(numbers[i]);
        auto* unit = dynamic_cast<CUOSplitViewBase*>(page);
        if (CViewCutPage* shown = unit != nullptr ? unit->GetShownView() : page)
            shown->SendPaneCommand(command, a, b);
    }
    return count;
}

int CViewCutPage::SendPaneCommand(int, int command, int value) {
    if (IsRightPanelView() && command >= static_cast<int>(kBrokerChineseNameCommand) &&
        command <= static_cast<int>(kBrokerCodeCommand))
        if (CUODrawObj* panel = GetRightPanelPane())
            panel->OnCommand(static_cast<UINT>(command), value);
    return 1;
}

// Side views.

BOOL CViewCutPage::IsInMultiViewFrame() {
    if (!TestState(kStateInSplitPage) && !IsInSplitPage())
        return FALSE;
    CPageFrameBase* active = GetActiveChildFrame();
    return active != nullptr && active->GetViewList()->size() > 1;
}

CUOView* CViewCutPage::GetQuoteSubView() {
    if (IsInMultiViewFrame() && m_pMainView != nullptr)
        return m_pMainView;
    if (IsRightPanelView())
        return m_pLinkedPage;
    return this;
}

CViewCutPage* CViewCutPage::GetRightSubView() {
    if (IsInMultiViewFrame()) {
        if (m_pLinkedPage != nullptr)
            return m_pLinkedPage;
        if (m_pRightView != nullptr)
            return m_pRightView;
        if (m_pSideView != nullptr)
            return m_pSideView;
    }
    return GetRightPanelView();
}

CUOBase* CViewCutPage::FindFigureByCommand(int command) {
    CViewCutPage* right = GetRightPanelView();
    if (right != nullptr && right != this && ::IsWindow(right->m_hWnd))
        if (CUODrawObj* panel = right->GetRightPanelPane())
            return panel->FindFigureByCommand(command);
    if (!IsRightPanelView())
        return nullptr;
    if (command != static_cast<int>(kMinuteChartCommand)) {
        CUODrawObj* panel = GetRightPanelPane();
        return panel != nullptr ? panel->FindFigureByCommand(command) : nullptr;
    }
    auto* quote = dynamic_cast<CViewCutPage*>(GetQuoteSubView());
    if (quote == nullptr)
        return nullptr;
    CUODrawObj* cut = quote->GetCurrentCut();
    if (cut != nullptr && quote->IsCurrentCut(quote->GetCut(kCutKLine), quote->GetCut(kCutKLineShared), cut))
        return cut;
    return nullptr;
}

void CViewCutPage::SetPaneText(LPCSTR text, int value) {
    if (currentCut != nullptr)
        currentCut->SetText(text);
    else if (IsLinkedWindowMode())
        m_pLinkedWnd->SetPaneText(text, value);
}

int CViewCutPage::GetViewTypeEx(const StockLinkParam* record) {
    if (IsRightPanelView())
        if (CPageFrameBase* frame = GetPageChildFrame())
            if (CViewCutPage* current = frame->GetCurrentPage();
                current != nullptr && ::IsWindow(current->m_hWnd))
                return current->GetViewType(current->GetPageRecord());
    return GetViewType(record);
}

int CViewCutPage::OnLinkedNotice(int value, int* record) {
    if (!TestState(kStateInSplitPage)) {
        if (m_pLinkedPage != nullptr)
            m_pLinkedPage->OnLinkedNotice(value, record);
        return 0;
    }
    if (record == nullptr || *record > 0)
        return 0;
    ++*record;
    if (value == 1)
        return 0;
    CStringArray numbers;
    CollectLinkedUnitNumbers(&numbers, FALSE);
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
        if (CViewCutPage* page = FindLinkedUnitPage(numbers[i]))
            if (CViewCutPage* chart = page->GetMainChartView(); chart != nullptr && chart != this)
                chart->OnLinkedNotice(value, record);
    return 0;
}

// Stock stepping.

StockUserInfo* CViewCutPage::NextStock(const StockUserInfo* stock, BOOL forward) {
    std::vector<StockUserInfo*>* list = GetStockList();
    if (list != nullptr && !list->empty()) {
        const int size = static_cast<int>(list->size());
        if (stockIndex == -1) {
            stockIndex = 0;
        } else if (forward) {
            stockIndex = static_cast<SHORT>(stockIndex + 1 >= size ? 0 : stockIndex + 1);
        } else {
            stockIndex = static_cast<SHORT>(stockIndex <= 0 ? size - 1 : stockIndex - 1);
        }
        if (stockIndex >= size)
            stockIndex = 0;
        return (*list)[stockIndex];
    }
    if (stock == nullptr)
        return nullptr;
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return nullptr;
    char code[sizeof stock->code.code + 1] = {};
    std::memcpy(code, stock->code.code, sizeof stock->code.code);
    return forward ? frame->NextStockInTable(code, stock->code.market, 1)
                   : frame->PrevStockInTable(code, stock->code.market, 1);
}

CWnd* CViewCutPage::GetLinkedTableWnd() {
    return m_pLinkedWnd != nullptr && IsActivePage() ? m_pLinkedWnd->GetTableWindow() : nullptr;
}

StockUserInfo* CViewCutPage::GetLinkedWndStock() {
    return m_pLinkedWnd != nullptr ? m_pLinkedWnd->GetCurrentRowStock() : nullptr;
}

int CViewCutPage::SetTabTitle(const char* text, CUOView* view) {
    // A page between the view and the tab keeper passes the request on the same way.
    for (CWnd* at = GetParent(); at != nullptr; at = at->GetParent())
        if (auto* host = dynamic_cast<CUOBaseView*>(at))
            return host->SetTabTitle(text, view);
    return 0;
}
