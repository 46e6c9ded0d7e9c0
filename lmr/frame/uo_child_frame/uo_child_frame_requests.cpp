// The page frame's requests: collecting what its pages ask for, the split page's code request,
// sending the shown page's requests again, and opening a command for an instrument.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <set>
#include <string>

namespace {
// Null means that no mini quote window takes part in collecting. The pointer is not owned here:
// SetMiniWindowView sets it and MergeMiniWindowStocks uses it unchecked beyond null, so it must be
// set back to null before the view goes away.
CUOView* g_miniWindowView = nullptr;

// The split page's code request.
constexpr WORD kSplitCodeRequestType = 0x0A10;
constexpr BYTE kSplitCodeChannelByte = 1 << 2;
constexpr DWORD kSplitCodeRequester = 3;
constexpr DWORD kSplitCodeCurrent = 0x3F;
constexpr DWORD kSplitCodeOne = 1;
constexpr WORD kSplitCodeOption = 3;

// The key takes the code array at its full width, not up to the first zero byte, so two codes
// match only when their padding matches too.
std::string CodeKey(const CodeInfo& code) {
    return std::string(code.code, sizeof code.code);
}

// Null entries in the list are passed over, but the instrument looked for is read unconditionally,
// so the caller must have ruled out null.
bool HoldsCode(const std::vector<StockUserInfo*>& list, const StockUserInfo* stock) {
    for (const StockUserInfo* held : list)
        if (held != nullptr && CodeKey(held->code) == CodeKey(stock->code))
            return true;
    return false;
}

// The mini quote window's instruments that the list does not hold yet.
void MergeMiniWindowStocks(std::vector<StockUserInfo*>* stocks) {
    if (g_miniWindowView == nullptr)
        return;
    std::vector<StockUserInfo*>* shown = g_miniWindowView->GetStockList();
    if (shown == nullptr)
        return;
    // Each instrument is checked against the list as it grows, so one that the mini window itself
    // holds twice is still added once.
    for (StockUserInfo* stock : *shown)
        if (stock != nullptr && !HoldsCode(*stocks, stock))
            stocks->push_back(stock);
}

// Restores the refresh flag of the chart objects on every way out.
class RefreshAllScope {
public:
    RefreshAllScope() { SetRefreshAllFlag(1); }
    ~RefreshAllScope() { ClearRefreshAllFlag(); }
    // A copy's destructor would clear the flag while the first scope is still running, so copying
    // is ruled out.
    RefreshAllScope(const RefreshAllScope&) = delete;
    RefreshAllScope& operator=(const RefreshAllScope&) = delete;
};

// One view's request: its packet joins the caller's arrays, its instruments the caller's list.
void AskView(CUOView* view, BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
             AskPacketList* packets, std::vector<int>* lengths, bool passArrays) {
    StockUserInfo* main = nullptr;
    int length = 0;
    std::vector<StockUserInfo*> covered;
    // With passArrays the view receives the caller's arrays as well and can add packets of its
    // own; without it, the returned packet is all that comes back.
    BYTE* packet = view->MakeAsk(&main, serial, &length, mode, &covered, passArrays ? packets : nullptr,
                                 passArrays ? lengths : nullptr);
    // The packet array is handed on only together with a length array, because the two run in
    // parallel and a packet without its length could not be matched up.
    TakeAskPacket(lengths != nullptr ? packets : nullptr, packet, length, false, lengths);
    if (stocks == nullptr)
        return;
    if (main != nullptr)
        stocks->push_back(main);
    // Neither the main instrument nor the covered ones are compared with what the list holds, so
    // an instrument shown by two views appears twice.
    stocks->insert(stocks->end(), covered.begin(), covered.end());
}
} // namespace

void SetMiniWindowView(CUOView* view) {
    g_miniWindowView = view;
}

// The result is the size of the whole list, entries from before the call included. Without a list
// it is 0, even though packets may have been collected.
int CUOChildFrame::CollectRequests(std::vector<StockUserInfo*>* stocks, BYTE serial, AskPacketList* packets,
                                   std::vector<int>* lengths, int mode) {
    if (IsSplitPage()) {
        // A split page that has no units yet is asked through its main view, and then with mode 0
        // in place of the caller's mode.
        if (m_splitViews.empty() && m_pMainView != nullptr)
            AskView(m_pMainView, serial, 0, stocks, packets, lengths, true);
        for (CUOSplitViewBase* unit : m_splitViews)
            AskView(unit, serial, mode, stocks, packets, lengths, true);
    } else {
        CViewCutPage* page = GetCurrentPage();
        if (page == nullptr)
            return 0;
        AskView(page, serial, 0, stocks, packets, lengths, false);
        // The cut inside the page's inner view asks separately. It writes its covered instruments
        // straight into the caller's list, so they come before its main one, the reverse of the
        // order in AskView.
        if (page->m_pInnerView != nullptr && page->m_pInnerView->GetCurrentCut() != nullptr) {
            StockUserInfo* main = nullptr;
            int length = 0;
            BYTE* packet = page->m_pInnerView->GetCurrentCut()->MakeAsk(&main, serial, &length, 0, stocks,
                                                                        nullptr, nullptr);
            TakeAskPacket(lengths != nullptr ? packets : nullptr, packet, length, false, lengths);
            if (main != nullptr && stocks != nullptr)
                stocks->push_back(main);
        }
    }
    return stocks != nullptr ? static_cast<int>(stocks->size()) : 0;
}

// The mode -2 reaches only the units of a split page; other views are asked with 0. Without a list
// the packets are still collected, but the mini window is not consulted.
int CUOChildFrame::CollectFrameRequests(std::vector<StockUserInfo*>* stocks, BYTE serial,
                                        AskPacketList* packets, std::vector<int>* lengths) {
    const int mode = -2;
    CollectRequests(stocks, serial, packets, lengths, mode);
    if (stocks == nullptr)
        return 0;
    MergeMiniWindowStocks(stocks);
    return static_cast<int>(stocks->size());
}

int CUOChildFrame::CollectFrameStocks(std::vector<StockUserInfo*>* stocks, int serial,
                                      AskPacketList* packets) {
    // The lengths are dropped on return. They exist because AskView keeps packets only when it has
    // a length array too.
    std::vector<int> lengths;
    return CollectFrameRequests(stocks, static_cast<BYTE>(serial), packets,
                                packets != nullptr ? &lengths : nullptr);
}

// Unlike CollectFrameRequests, this asks split units with mode 0 and leaves out the mini window's
// instruments.
int CUOChildFrame::CollectViewRequests(std::vector<StockUserInfo*>* stocks, BYTE serial,
                                       AskPacketList* packets, std::vector<int>* lengths) {
    return CollectRequests(stocks, serial, packets, lengths, 0);
}

// Builds one packet that names each code shown in the units once. The result is 0 in every case,
// so only the arrays tell whether a packet was added.
int CUOChildFrame::BuildSplitCodeRequest(BYTE, AskPacketList* packets, std::vector<int>* lengths) {
    if (packets == nullptr || lengths == nullptr || !IsSplitPage())
        return 0;
    std::vector<CodeInfo> codes;
    std::set<std::string> seen;
    for (CUOSplitViewBase* unit : m_splitViews) {
        CViewCutPage* page = unit->GetShownView();
        std::vector<StockUserInfo*> shown;
        if (page != nullptr)
            page->CollectStocks(&shown, 0);
        // The set filters and the vector keeps the order of first sight: units showing A, B and
        // then B, C give A, B, C.
        for (const StockUserInfo* stock : shown)
            if (stock != nullptr && seen.insert(CodeKey(stock->code)).second)
                codes.push_back(stock->code);
    }
    if (codes.empty())
        return 0;
    AskDataHead head{};
    head.type = kSplitCodeRequestType;
    head.channel = kSplitCodeChannelByte;
    head.key = kSplitCodeRequester;
    // This request has no single instrument, so the head's code field carries two DWORDs instead:
    // 0x3F in bytes 0 to 3 and 1 in bytes 4 to 7.
    std::memcpy(&head.code, &kSplitCodeCurrent, sizeof kSplitCodeCurrent);
    std::memcpy(reinterpret_cast<BYTE*>(&head.code) + 4, &kSplitCodeOne, sizeof kSplitCodeOne);
    head.count = static_cast<SHORT>(codes.size());
    head.option = kSplitCodeOption;
    // The codes follow the head without a gap, so three codes make a packet of sizeof head plus
    // three times sizeof(CodeInfo).
    std::vector<BYTE> packet(sizeof head + codes.size() * sizeof(CodeInfo));
    std::memcpy(packet.data(), &head, sizeof head);
    std::memcpy(packet.data() + sizeof head, codes.data(), codes.size() * sizeof(CodeInfo));
    // The length has to be read before the next line moves the packet's bytes away.
    lengths->push_back(static_cast<int>(packet.size()));
    packets->push_back(std::move(packet));
    return 0;
}

void CUOChildFrame::RequestPageData() {
    if (!IsPageRequestSwitchOn())
        return;
    RefreshAllScope refreshing;
    CViewCutPage* page = GetCurrentPage();
    if (!IsSplitPage()) {
        if (page != nullptr)
            page->SendRequests();
        return;
    }
    // While a split page has a current page, only that page asks again; the batch for the whole
    // frame below is for when there is none.
    if (page != nullptr) {
        if (page->IsMultiChart())
            page->SendRequests();
        else
            page->ChangeCode(CViewCutPage::kCodeRefresh, page->GetCurrentStock(0), 1, 1);
        return;
    }
    // One serial goes into the packets and into the batch call.
    const BYTE serial = NextAskSerial(1);
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    CollectFrameRequests(&stocks, serial, &packets, &lengths);
    SendAskBatch(serial, packets, stocks, 1);
}

int CUOChildFrame::OpenCommandForStock(const int* command, const StockLinkParam* record, int /*extra*/,
                                       PageOpenParam* request) {
    // A null command, or a missing page for any command other than 0, gives 0. Command 0 opens
    // another page frame and succeeds only if that frame has a current page.
    if (command == nullptr)
        return 0;
    if (*command == 0) {
        auto* manager =
            AfxGetApp() != nullptr ? dynamic_cast<CUODocManager*>(AfxGetApp()->m_pDocManager) : nullptr;
        CUOChildFrame* frame =
            manager != nullptr ? manager->OpenPageFrame(static_cast<int>(kMenuPageCommand), 1) : nullptr;
        return frame != nullptr && frame->GetCurrentPage() != nullptr ? 1 : 0;
    }
    // The two multi-chart commands lay out the current page.
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr)
        return 0;
    if (*command == kMultiStockCommand || *command == kMultiPeriodCommand)
        return page->BuildMultiChartLayout(CRuntimeClass::FromName("CViewMulti"), kMultiStockCommand,
                                           record != nullptr ? record : page->GetPageRecord());
    if (*command >= static_cast<int>(kPageSwitchCommands.first) &&
        *command <= static_cast<int>(kPageSwitchCommands.last))
        return static_cast<int>(SendMessage(WM_COMMAND, static_cast<WPARAM>(*command), 0));
    // Working on a copy of the page's record changes the code alone and keeps the record's other
    // fields.
    StockLinkParam shown = *page->GetPageRecord();
    StockUserInfo* stock = nullptr;
    if (request != nullptr) {
        // The code is read before the request is cleared, and the caller gets its request back
        // cleared.
        stock = GetStockUserInfo(&request->code, TRUE);
        request->Clear();
    } else {
        // The codes are tried in this order and the first one found wins. If none is found, the
        // page keeps the code it has.
        for (LPCSTR code : {"000001", "0001", "1A0001"})
            if ((stock = FindStockByCode(code, 0, SearchByCode, FALSE)) != nullptr)
                break;
    }
    if (stock != nullptr)
        shown.code = stock->code;
    page->SetPageRecord(&shown);
    // These commands reach the page only after its record is set, so they act on the new
    // instrument. Other commands stop at the record and still report 1.
    if (*command == static_cast<int>(kStarFieldCommand) ||
        *command == static_cast<int>(kTechAnalysisCommand) || *command == static_cast<int>(kTrendPageCommand))
        page->SendMessage(WM_COMMAND, static_cast<WPARAM>(*command), 0);
    return 1;
}

BYTE* CUOChildFrame::MakePageRequest(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                                     std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                     std::vector<int>* lengths) {
    // Cleared first, so that without a page the caller gets a null packet together with length 0.
    if (outLength != nullptr)
        *outLength = 0;
    CViewCutPage* page = GetCurrentPage();
    return page != nullptr ? page->MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths)
                           : nullptr;
}

// The member remembers the last answer: without a current page the instrument of the page before
// is returned. A page that answers null overwrites it.
StockUserInfo* CUOChildFrame::GetCurrentStock() {
    if (CViewCutPage* page = GetCurrentPage())
        m_pCurrentStock = page->GetCurrentStock(0);
    return m_pCurrentStock;
}
