// The tree quote display's data: the quotes it asks for, the answers and pushes that keep its rows
// live, the flash of a moved price and the throttled re-sort, and the instrument it hands to the
// page's chart and right panel.
#include "lmr/grid/grid_table_tree_display.h"

#include "common/config/comm_notify_record.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/grid/linked_pane_flags.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/grid/tree_quote_answer.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>

namespace {

constexpr int kTreeAskSize = 28;
constexpr DWORD kTreeAskFlags = 1;

bool SameCodeText(const CodeInfo& a, const CodeInfo& b, bool ignoreCase) {
    const CString first(a.code, sizeof(a.code));
    const CString second(b.code, sizeof(b.code));
    return ignoreCase ? first.CompareNoCase(second) == 0 : first == second;
}

DWORD TreeRequesterToken() {
    static const DWORD token = NewAskRequesterToken();
    return token;
}

} // namespace

int CGridTableTreeDisplay::RelayAcceptData(void* /*object*/, void* event) {
    OnAcceptData(0, event);
    return 0;
}

int CGridTableTreeDisplay::OnAcceptData(WPARAM /*wParam*/, void* record) {
    const auto* event = static_cast<const CommNotifyRecord*>(record);
    if (event == nullptr || event->dwDataKind != kCommDataWholePacket || event->pData == nullptr ||
        event->dwDataLength < sizeof(WORD))
        return 0;
    const auto* packet = static_cast<const BYTE*>(event->pData);
    const int length = static_cast<int>(event->dwDataLength);
    const WORD type = BoundedBytes(packet, event->dwDataLength).Field<WORD>(0);
    if (type == kTreeQuoteAnswerType)
        ApplyAnswer(packet, length);
    else if (type == kTreeQuotePushType)
        ApplyPush(packet, length);
    return 0;
}

void CGridTableTreeDisplay::ApplyAnswer(const BYTE* packet, int length) {
    {
        ScopedBusyCount busy(1);
        ForEachTreeQuoteEntry(packet, length, [this](const CodeInfo& code, const BYTE* body, int bodySize) {
            for (stTreeQuotedata* record : m_records) {
                if (!SameCodeText(record->stock.code, code, false))
                    continue;
                const LONG old = record->LatestPrice();
                std::memset(record->quote, 0, sizeof(record->quote));
                std::memcpy(record->quote + stTreeQuotedata::kBodyOffset, body,
                            static_cast<size_t>(bodySize));
                const LONG now = record->LatestPrice();
                if (now < old)
                    StartFlash(record->timerId, record, 1);
                else if (now > old)
                    StartFlash(record->timerId, record, 2);
            }
            AfterQuoteApplied();
        });
    }
    RedrawTree();
    if (m_resortPending) {
        if (m_sortMode == 2)
            OnTreeCommand(kTreePriceSortCommand);
        else if (m_sortMode == 3)
            OnTreeCommand(kTreeChangeSortCommand);
        m_resortPending = FALSE;
    }
}

void CGridTableTreeDisplay::ApplyPush(const BYTE* packet, int length) {
    CodeInfo code{};
    const BYTE* body = nullptr;
    if (!ReadTreeQuotePush(packet, length, &code, &body))
        return;
    for (stTreeQuotedata* record : m_records) {
        if (!SameCodeText(record->stock.code, code, true))
            continue;
        std::memcpy(record->quote + stTreeQuotedata::kBodyOffset, body, kTreeQuotePushBody);
    }
    AfterQuoteApplied();
    RedrawTree();
    if (m_sortMode >= 1 && m_sortMode <= 3)
        OnTreeCommand(kTreeCodeSortCommand + static_cast<UINT>(m_sortMode) - 1);
}

void CGridTableTreeDisplay::StartFlash(int id, stTreeQuotedata* record, int state) {
    if (GetSafeHwnd() == nullptr)
        return;
    if (id >= 1 && id <= 3 && m_sortMode != 0) {
        KillTimer(static_cast<UINT_PTR>(id));
        SetTimer(static_cast<UINT_PTR>(id), kResortMillis, nullptr);
        return;
    }
    KillTimer(static_cast<UINT_PTR>(id));
    if (record != nullptr)
        record->flash = state;
    SetTimer(static_cast<UINT_PTR>(id), kFlashMillis, nullptr);
}

void CGridTableTreeDisplay::OnTimer(UINT_PTR id) {
    if (id >= 1 && id <= 3) {
        KillTimer(id);
        m_resortPending = TRUE;
        SetTimer(id, kResortMillis, nullptr);
        return;
    }
    for (stTreeQuotedata* record : m_records) {
        if (static_cast<UINT_PTR>(record->timerId) != id)
            continue;
        record->flash = 0;
        KillTimer(id);
        RedrawTree();
        return;
    }
    CViewCutPage::OnTimer(id);
}

BYTE* CGridTableTreeDisplay::MakeAsk(StockUserInfo** /*stock*/, BYTE serial, int* outLength, int /*mode*/,
                                     std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                     std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    for (StockUserInfo* stock : m_stocks) {
        AskPacket ask(kTreeAskSize, 0);
        AskDataHead head{};
        head.type = kTreeQuotePushType;
        head.serial = serial;
        head.key = TreeRequesterToken();
        head.code = stock->code;
        head.count = 1;
        std::memcpy(ask.data(), &head, sizeof(head));
        std::memcpy(ask.data() + sizeof(head), &stock->code, sizeof(CodeInfo));
        if (lengths != nullptr)
            lengths->push_back(kTreeAskSize);
        if (packets != nullptr)
            packets->push_back(std::move(ask));
        if (stocks != nullptr)
            stocks->push_back(stock);
    }
    return nullptr;
}

void CGridTableTreeDisplay::AddMainViewRequests(BYTE serial, AskPacketList* packets,
                                                std::vector<int>* lengths,
                                                std::vector<StockUserInfo*>* stocks) {
    CViewCutPage* main = m_pDrivenView;
    CUODrawObj* pane = main != nullptr ? main->GetCurrentCut() : nullptr;
    if (pane == nullptr)
        return;
    StockUserInfo* asked = nullptr;
    int length = 0;
    BYTE* packet = pane->MakeAsk(&asked, serial, &length, 0, stocks, packets, lengths);
    TakeAskPacket(packets, packet, length, true, lengths);
    if (CViewCutPage* right = main->m_pSideView) {
        right->SetCurrentStock(pane->GetStock());
        length = 0;
        packet = right->MakeAsk(&asked, serial, &length, 0, stocks, packets, lengths);
        TakeAskPacket(packets, packet, length, false, lengths);
    }
}

void CGridTableTreeDisplay::SendMainViewRequests(BYTE serial, bool withTreeRequests) {
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    AddMainViewRequests(serial, &packets, &lengths, &stocks);
    if (withTreeRequests)
        MakeAsk(nullptr, serial, nullptr, 0, &stocks, &packets, &lengths);
    if (!packets.empty())
        SendAskBatch(serial, packets, stocks, kTreeAskFlags);
}

void CGridTableTreeDisplay::SendRequests() {
    if (GetActiveChildFrame() == nullptr)
        return;
    SendMainViewRequests(NextAskSerial(1), true);
}

void CGridTableTreeDisplay::OnStockSelected() {
    CViewCutPage* main = m_pDrivenView;
    CUODrawObj* pane = main != nullptr ? main->GetCurrentCut() : nullptr;
    if (pane == nullptr)
        return;
    const StockUserInfo* shown = pane->GetStock();
    if (m_current != nullptr && shown != nullptr && SameCodeText(m_current->code, shown->code, true))
        return;
    LinkStockToMainView();
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    SendMainViewRequests(NextAskSerial(0), false);
    if (frame->GetSafeHwnd() != nullptr)
        frame->SendMessage(WM_FRAME_CODE_CHANGED, 0, 0);
}

void CGridTableTreeDisplay::LinkStockToMainView() {
    CViewCutPage* main = m_pDrivenView;
    CUODrawObj* pane = main != nullptr ? main->GetCurrentCut() : nullptr;
    if (pane == nullptr || m_current == nullptr)
        return;
    HoldKLinePaneForNewStock(main, pane);
    pane->SetStock(m_current.get());
    if (CViewCutPage* right = main->m_pSideView)
        right->SetCurrentStock(m_current.get());
    std::vector<StockUserInfo*> group;
    CollectChildCodes(&group, nullptr);
    if (!group.empty())
        main->SetStockList(main->GetPageRecord(), &group, -1);
    ReloadTrendPaneDays(main, pane);
}

void CGridTableTreeDisplay::SyncFromMainView() {
    CViewCutPage* main = m_pDrivenView;
    CUODrawObj* pane = main != nullptr ? main->GetCurrentCut() : nullptr;
    const StockUserInfo* shown = pane != nullptr ? pane->GetStock() : nullptr;
    if (shown == nullptr || m_tree == nullptr)
        return;
    if (m_current == nullptr)
        m_current = std::make_unique<StockUserInfo>();
    m_current->CopyFrom(shown);
    if (CViewCutPage* right = main->m_pSideView)
        right->SetCurrentStock(m_current.get());
    const HTREEITEM group = FindGroupItem(m_shownGroup);
    for (HTREEITEM child = group != nullptr ? m_tree->GetChildItem(group) : nullptr; child != nullptr;
         child = m_tree->GetNextSiblingItem(child)) {
        const stTreeQuotedata* record = RecordOf(child);
        if (record != nullptr && record->stock.GetName() == m_current->GetName()) {
            m_tree->SelectItem(child);
            return;
        }
    }
}
