// The page container's requests, code changes, unit numbers of linked pages and stock stepping.
#include "lmr/chart/ask_dispatch.h"
#include "lmr/chart/uo_draw_obj.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page.h"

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

// The page's own packet builder asked in the ordinary way (no main instrument, mode 0, no list).
void AppendPageAsk(CViewCutPage* page, BYTE serial, AskPacketList* packets, std::vector<int>* lengths,
                   bool front) {
    if (page == nullptr)
        return;
    StockUserInfo* main = nullptr;
    int length = 0;
    BYTE* packet = page->MakeAsk(&main, serial, &length, 0, nullptr, packets, lengths);
    TakeAskPacket(packets, packet, length, front, lengths);
}
} // namespace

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

CViewCutPage* CUOSplitViewBase::GetShownView() {
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        if (auto* page = dynamic_cast<CViewCutPage*>(child))
            return page;
    return this;
}

IMPLEMENT_DYNCREATE(CUOSplitViewBase, CViewCutPage)

// Unit numbers.

CUOSplitViewBase* CViewCutPage::FindParentSplitView() {
    CWnd* window = this;
    while (window != nullptr && ::IsWindow(window->m_hWnd) && dynamic_cast<CUOSplitViewBase*>(window) == nullptr &&
           dynamic_cast<CSplitterWnd*>(window) == nullptr)
        window = window->GetParent();
    return dynamic_cast<CUOSplitViewBase*>(window);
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
        if (auto* page = dynamic_cast<CViewCutPage*>(view); page != nullptr && !page->TestState(kStateClosing))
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
                            std::vector<StockUserInfo*>* stocks, AskPacketList* packets, std::vector<int>* lengths) {
    if (currentCut == nullptr) {
        if (IsLinkedWindowMode())
            return m_pLinkedWnd->MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    if (m_pRightView != nullptr && ::IsWindow(m_pRightView->m_hWnd) && serial != 0xFF) {
        if (CViewCutPage* right = GetRightPanelView(); right != nullptr)
            if (CUODrawObj* panel = right->GetRightPanelCut()) {
                int length = 0;
                BYTE* packet = panel->MakeAsk(nullptr, NextAskSerial(0), &length, 0, nullptr, packets, lengths);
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

int CViewCutPage::SetCode(const StockUserInfo* stock, int, const StockLinkParam* record,
                          const std::vector<StockUserInfo*>* stocks) {
    if (record != nullptr) {
        StockLinkParam shown = *record;
        if (stock != nullptr)
            shown.code = stock->code;
        SetPageRecord(&shown);
    }
    if (stock != nullptr)
        SetCurrentStock(stock);
    if (stocks != nullptr)
        SetStockList(record, stocks, -1);
    return 1;
}

int CViewCutPage::ChangeCode(int kind, const StockUserInfo* stock, int send, int scope) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return 0;
    StockUserInfo local{};
    if (stock != nullptr)
        local = *stock;
    CStringArray numbers;
    const int count = CollectLinkedUnitNumbers(&numbers, kind == kCodeGridRow);
    if (stock != nullptr)
        g_lastLinkedCode = stock->code;
    AskPacketList packets;
    std::vector<int> lengths;
    const BYTE serial = NextAskSerial(1);
    StockLinkParam link = *GetPageRecord();
    link.type = GetViewType(nullptr);
    std::unique_ptr<std::vector<StockUserInfo*>> stocks;
    if (std::vector<StockUserInfo*>* own = GetStockList(); own != nullptr && !own->empty())
        stocks = std::make_unique<std::vector<StockUserInfo*>>(*own);

    std::vector<CViewCutPage*> targets;
    if (scope == 1) {
        for (CUOBaseView* view : *frame->GetViewList())
            if (auto* unit = dynamic_cast<CUOSplitViewBase*>(view))
                targets.push_back(unit->GetShownView());
    } else {
        for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
            targets.push_back(FindLinkedUnitPage(numbers[i]));
    }
    if (kind == kCodeGridRow || kind == kCodeNew || kind == kCodeRefresh) {
        for (CViewCutPage* target : targets) {
            if (target == nullptr)
                continue;
            if (kind != kCodeRefresh)
                target->SetCode(&local, 0, &link, stocks.get());
            if (target != this && target->GetMainChartView() != this)
                AppendPageAsk(target, serial, &packets, &lengths, false);
        }
    }
    if (kind == kCodeNew || kind == kCodeRefresh) {
        AppendPageAsk(this, serial, &packets, &lengths, true);
        AppendPageAsk(m_pSideView, serial, &packets, &lengths, false);
        AppendPageAsk(m_pMainView, serial, &packets, &lengths, false);
        AppendPageAsk(m_pDrivenView, serial, &packets, &lengths, false);
    }
    if (!packets.empty() && send != 0) {
        std::vector<StockUserInfo*> shown;
        frame->CollectFrameStocks(&shown, -1, nullptr);
        if (g_installIdPending)
            frame->BuildFloatWatchRequests(&packets);
        if (g_installIdRequested == 0 && g_installIdPending) {
            frame->SendInstallId(serial, &packets);
            frame->SendInstallIdByMarket(serial, &packets);
            g_installIdRequested = 1;
            g_installIdPending = 0;
        }
        if (g_installIdRequested == 1 && g_installIdPending)
            g_installIdPending = 0;
        if (frame->m_hWnd != nullptr)
            frame->SendMessage(WM_FRAME_CODE_CHANGED, 0, 0);
        SendAskBatch(serial, packets, shown, kCodeChangeAskFlags);
    }
    UpdateFrameCaption(0);
    return count;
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
