// Answers and pushes: every count, record and step is checked against the packet's length before it
// is read, as the bytes come from outside.
#include "common/config/comm_notify_record.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kPushType = 0x0A01;
constexpr WORD kOtherPushType = 0x0AAA;
constexpr WORD kQuoteListAnswerType = 0x0201;
constexpr WORD kOrderFlowAnswerType = 0x0509;
// Market-wide answers the derived tables read themselves: the large-order records count at 144,
// the statistics come without a count.
constexpr WORD kMarketRecordsAnswerType = 0x0901;
constexpr int kMarketRecordsCountOffset = 144;
constexpr WORD kStatisticsAnswerType = 0x0606;
constexpr WORD kTradeStatisticsAnswerType = 0x0207;
constexpr int kRecordsOffset = 20;
constexpr int kLargestQuoteBody = static_cast<int>(sizeof(StockQuoteRecord));
constexpr int kAnswerFlags = 24;
constexpr int kPushFlags = 60;
constexpr UINT kPushRedrawMs = 2000;

// The settings' record of the colours a pushed change is painted in; the setters choose the rise or
// fall colour into their own copy.
const GridItem* ChangeHighlight() {
    static GridItem highlight;
    return &highlight;
}

} // namespace

void CUOGridTable::ForEachRealTimeEntry(
    const BYTE* packet, int length, int count, int givenBody,
    const std::function<void(const RealTimeEntryHead&, const BYTE*)>& visit) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    WalkRealTimeRecords(packet, length, kRecordsOffset, count, givenBody, head ? &head->Code() : nullptr,
                        [&](int, const BYTE* at, int body) {
                            RealTimeEntryHead entry;
                            std::memcpy(&entry, at, sizeof(entry));
                            // The fill reads a whole body of the instrument's class; a shorter given size
                            // leaves the rest zero rather than reading the next record or past the packet.
                            BYTE whole[kLargestQuoteBody] = {};
                            std::memcpy(whole, at + kQuoteEntryHeadSize,
                                        static_cast<size_t>(std::min(body, kLargestQuoteBody)));
                            visit(entry, whole);
                            return true;
                        });
}

void CUOGridTable::FillAnsweredRow(const RealTimeEntryHead& entry, const BYTE* body,
                                   const GridItem* highlight, int flags) {
    int row = -1;
    StockUserInfo* stock = FindRowByCode(entry.code, &row);
    if (stock == nullptr)
        return;
    ApplyRecordPreviousClose(&entry, &stock->prevClose, QuoteOptionWord());
    FillRowRealTime(row, stock, GetCodePriceUnit(&stock->code),
                    static_cast<short>(GetCodeDecimals(&stock->code)), stock->prevClose, body, &entry.tally,
                    highlight, flags);
    SaveRowCells(stock, row);
}

int CUOGridTable::FindStockOffsetInAnswer(const BYTE* packet, int length, const StockUserInfo* stock) {
    if (stock == nullptr)
        stock = GetFocusStock();
    return packet != nullptr && stock != nullptr ? FindStockInItemAnswer(packet, length, stock->code) : -1;
}

int CUOGridTable::FindStockRecordInAnswer(const BYTE* packet, int length, const BYTE** record,
                                          const StockUserInfo* stock, std::vector<const BYTE*>* records) {
    if (stock == nullptr)
        stock = GetFocusStock();
    if (packet == nullptr || stock == nullptr)
        return -1;
    if (records == nullptr)
        return FindCodeInRecordAnswer(packet, length, record, stock->code);
    const int found = FindAllCodesInRecordAnswer(packet, length, stock->code, records);
    return found > 0 ? found : -1;
}

const BYTE* CUOGridTable::FindRealTimeEntry(const BYTE* packet, int length, const StockUserInfo* stock,
                                            int* room) {
    const BYTE* entry = nullptr;
    if (FindStockRecordInAnswer(packet, length, &entry, stock, nullptr) < 0 || entry == nullptr)
        return nullptr;
    *room = static_cast<int>(packet + length - entry);
    return entry;
}

int CUOGridTable::TakeAnswerRecord(const CommNotifyRecord* record) {
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(record))
        return OnAnswer(*answer);
    return record != nullptr && record->dwDataKind != kCommDataWholePacket ? OnAnswerProgress(*record) : 0;
}

int CUOGridTable::OnAnswerProgress(const CommNotifyRecord&) {
    return 0;
}

int CUOGridTable::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const std::optional<SHORT> counted = received.Read<SHORT>(offsetof(AskDataHead, count));
    if (!counted || length < kRecordsOffset || !IsCurrentAskSerial(packet, length))
        return 0;
    const int count = *counted;
    const WORD type = received.Type();
    switch (type) {
    case kOtherPushType:
        return 0;
    case kPushType:
        if (count > 0)
            OnPushUpdate(packet, length, count);
        return 0;
    default:
        break;
    }
    if (received.Requester() != m_requesterToken)
        return 0;
    bool rowsAnswered = false;
    if (type == kSortAskType && count >= 1 && GetCurPageInfo() != nullptr) {
        MatchServerTotal(received.Read<WORD>(offsetof(AskDataHead, option)).value_or(0), count);
        OnSortAnswer(packet, length, count);
        rowsAnswered = true;
    } else if ((type == kQuoteListAnswerType || type == kQuoteAskType) && count >= 1) {
        OnQuoteAnswer(packet, length, count);
        rowsAnswered = true;
    } else if (type == kMarketRecordsAnswerType) {
        const int32_t records = received.Read<int32_t>(kMarketRecordsCountOffset).value_or(0);
        if (records >= 1)
            OnQuoteAnswer(packet, length, records);
    } else if (type == kStatisticsAnswerType || type == kTradeStatisticsAnswerType) {
        OnQuoteAnswer(packet, length, 0);
    } else if (type == kOrderFlowAnswerType) {
        OnListAnswer(packet, length);
        ComputeColumnRanges();
    }
    // Once its rows have quotes, a table of a block page that follows into no window of its own
    // shows its focus instrument in the page's other views, so they are not left empty until a click.
    if (rowsAnswered && m_linkedTable == nullptr)
        FollowFocus(FALSE);
    return 0;
}

void CUOGridTable::OnQuoteAnswer(const BYTE* packet, int length, int count) {
    if (packet == nullptr || count <= 0)
        return;
    // Only quote answers hold real-time entries; the other answers are the derived tables' to read.
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head || (head->Type() != kQuoteListAnswerType && head->Type() != kQuoteAskType))
        return;
    ForEachRealTimeEntry(packet, length, count, 0, [&](const RealTimeEntryHead& entry, const BYTE* body) {
        FillAnsweredRow(entry, body, nullptr, kAnswerFlags);
    });
    InvalidateChangedCells();
}

void CUOGridTable::OnPushUpdate(const BYTE* packet, int length, int count) {
    if (packet == nullptr || count <= 0 || m_codeList.IsEmpty())
        return;
    // Records of one size each: the packet says so by dividing evenly.
    int givenBody = 0;
    if (count >= 2 && (length - kRecordsOffset) % count == 0)
        givenBody = (length - kRecordsOffset) / count - kQuoteEntryHeadSize;
    if (givenBody < 0)
        givenBody = 0;
    HoldCellRedraws();
    ForEachRealTimeEntry(packet, length, count, givenBody,
                         [&](const RealTimeEntryHead& entry, const BYTE* body) {
                             FillAnsweredRow(entry, body, ChangeHighlight(), kPushFlags);
                         });
    DrawHeldCells();
    if (m_redrawTimer == 0 && GetSafeHwnd() != nullptr)
        m_redrawTimer = SetTimer(RedrawTimerId(), kPushRedrawMs, nullptr);
}
