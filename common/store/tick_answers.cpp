#include "common/store/chart_answers.h"
#include "common/store/chart_request.h"
#include "common/store/keyed_block_file.h"
#include "common/store/local_data_path.h"
#include "common/store/tick_files.h"
#include "common/store/uo_disk.h"

#include <algorithm>

namespace {

constexpr int kTickRecordSize = 24;
constexpr int kTendRecordSize = 96;
constexpr int kTickListRecordSize = 16;
constexpr int kRecentTickLimit = 18;

// Reads one block of a keyed file of the instrument; false when the file, the block or its items are
// missing. date 0 means the market's trading date.
bool ReadTickBlock(const CString& path, LONG kind, const CodeInfo& code, LONG date, int skip, int count,
                   ByteBuffer* items, CHisDataIndex* entry) {
    const LONG today = MarketTradeDate(code);
    if (today == 0 || path.IsEmpty())
        return false;
    KeyedBlockFile file;
    if (!file.Open(path, kind, FALSE) || !file.Load())
        return false;
    BYTE entryBytes[140] = {};
    if (!file.ReadBlock(items, entryBytes, date == 0 ? today : date, skip, count, today))
        return false;
    if (entry)
        std::memcpy(entry, entryBytes, sizeof(*entry));
    return items->HasData();
}

// The real-time block's activity values show a quote that has traded today.
bool QuoteHasActivity(const BYTE* record) {
    const BYTE* realTime = record + kRealTimeQuoteOffset;
    LONG at12 = 0;
    LONG at16 = 0;
    float at20 = 0;
    std::memcpy(&at12, realTime + 12, 4);
    std::memcpy(&at16, realTime + 16, 4);
    std::memcpy(&at20, realTime + 20, 4);
    return at20 > 0.0005f || at16 != 0 || at12 > 0;
}

void AnswerHistoryTicks(CUODisk& store, const ChartRequest& request) {
    const WORD type = request.Type();
    if (type == 0x0606) {
        CHqDataBuffer empty;
        if (empty.Allocate(68))
            SendChartAnswer(store, request, empty);
        return;
    }
    LONG date = 0;
    WORD skip = 0;
    WORD wanted = 0;
    bool all = true;
    if (type == 0x0604) {
        if (!CDataManagerBase::CheckRequest(request.bytes, 16, 0) || !request.BodyValue(12, &date) ||
            !request.BodyValue(8, &skip) || !request.BodyValue(10, &wanted))
            return;
        all = false;
    }
    CodeInfo code{};
    if (!request.BodyCode(&code))
        return;
    ByteBuffer items;
    if (!ReadTickBlock(BuildLocalPath(&code, kFileTick, 0, CString(), nullptr), kKeyedBlockTicks, code, date,
                       all ? -1 : skip, wanted, &items, nullptr))
        return;
    const int count = items.m_nLength / kTickRecordSize;
    CHqDataBuffer answer;
    if (type == 0x0305) {
        IntradayData intraday;
        if (!ReadIntradayData(code, &intraday) || (count < 1 && !QuoteHasActivity(intraday.record)))
            return;
        if (!answer.Allocate(156 + kTickRecordSize * count))
            return;
        std::memcpy(answer.Data() + 16, intraday.record + kSupplementaryQuoteOffset, kSupplementaryQuoteSize);
        std::memcpy(answer.Data() + 40, intraday.record + kRealTimeQuoteOffset, kRealTimeQuoteCopied);
        std::memcpy(answer.Data() + 152, &count, 4);
        std::memcpy(answer.Data() + 156, items.m_pData, static_cast<size_t>(kTickRecordSize * count));
    } else {
        if (!answer.Allocate(20 + kTickRecordSize * count))
            return;
        std::memcpy(answer.Data() + 16, &count, 4);
        std::memcpy(answer.Data() + 20, items.m_pData, static_cast<size_t>(kTickRecordSize * count));
    }
    SendChartAnswer(store, request, answer);
}

void AnswerRecentTicks(CUODisk& store, const ChartRequest& request) {
    CodeInfo code{};
    WORD wanted = 0;
    if (!request.BodyCode(&code) || !request.BodyValue(8, &wanted))
        return;
    IntradayData intraday;
    if (!ReadIntradayData(code, &intraday))
        return;
    const int count =
        std::min({static_cast<int>(wanted), kRecentTickLimit, intraday.block.m_nLength / kTickRecordSize});
    CHqDataBuffer answer;
    if (count < 1 || !answer.Allocate(20 + kTickRecordSize * count))
        return;
    std::memcpy(answer.Data() + 16, &count, 4);
    std::memcpy(answer.Data() + 20, intraday.block.m_pData, static_cast<size_t>(kTickRecordSize * count));
    SendChartAnswer(store, request, answer);
}

void AnswerTend(CUODisk& store, const ChartRequest& request) {
    CodeInfo code{};
    LONG date = 0;
    WORD skip = 0;
    WORD wanted = 0;
    if (!CDataManagerBase::CheckRequest(request.bytes, 16, 0x0602) || !request.BodyCode(&code) ||
        !request.BodyValue(12, &date) || !request.BodyValue(8, &skip) || !request.BodyValue(10, &wanted))
        return;
    ByteBuffer items;
    CHisDataIndex entry{};
    if (!ReadTickBlock(BuildLocalPath(&code, kFileTrendBso, 0, CString(), nullptr), kKeyedBlockDetail, code,
                       date, skip, wanted, &items, &entry))
        return;
    const int count = items.m_nLength / kTendRecordSize;
    CHqDataBuffer answer;
    if (!answer.Allocate(28 + kTendRecordSize * count))
        return;
    std::memcpy(answer.Data() + 16, &skip, 2);
    std::memcpy(answer.Data() + 18, &wanted, 2);
    std::memcpy(answer.Data() + 20, &entry.key, 4);
    std::memcpy(answer.Data() + 24, &count, 4);
    std::memcpy(answer.Data() + 28, items.m_pData, static_cast<size_t>(kTendRecordSize * count));
    SendChartAnswer(store, request, answer);
}

void AnswerTickList(CUODisk& store, const ChartRequest& request) {
    CodeInfo code{};
    if (!CDataManagerBase::CheckRequest(request.bytes, 8, 0x0605) || !request.BodyCode(&code))
        return;
    ByteBuffer items;
    if (!ReadTickBlock(TickListPath(code), kKeyedBlockTickList, code, 0, -1, 0, &items, nullptr))
        return;
    const int count = std::min(items.m_nLength / kTickListRecordSize, 0xFFFF);
    CHqDataBuffer answer;
    if (!answer.Allocate(20 + kTickListRecordSize * count))
        return;
    const WORD count16 = static_cast<WORD>(count);
    std::memcpy(answer.Data() + 16, &count16, 2);
    std::memcpy(answer.Data() + 20, items.m_pData, static_cast<size_t>(kTickListRecordSize * count));
    SendChartAnswer(store, request, answer);
}

} // namespace

void AnswerTickRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    switch (request.Type()) {
    case 0x0305:
    case 0x0601:
    case 0x0604:
    case 0x0606:
        AnswerHistoryTicks(store, request);
        break;
    case 0x0602:
        AnswerTend(store, request);
        break;
    case 0x0603:
        AnswerRecentTicks(store, request);
        break;
    case 0x0605:
        AnswerTickList(store, request);
        break;
    default:
        break;
    }
}
