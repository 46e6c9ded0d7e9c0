/*
 * Answers chart requests from local files in the layout of a quote server. A handler checks type
 * and length first, then reads the stored data, sizes one buffer for the fixed part and the
 * records, fills it and hands it to the store. Trend, tend and finance answers leave through
 * SendChartAnswer, which copies the request's head over the first bytes; bars and the index
 * overview are sent directly because they carry a type of their own. A check or read that fails
 * ends the handler without an answer.
 */
#include "common/store/chart_answers.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/index_ids.h"
#include "common/stock/stock_user_info.h"
#include "common/store/chart_request.h"
#include "common/store/local_data_path.h"
#include "common/store/server_capability.h"
#include "common/store/trend_answer_layout.h"
#include "common/store/uo_disk.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/file.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMinuteRecordSize = 36;
constexpr int kFinanceRecordSize = 160;

// Sends the stored file whole. The request's head is copied over its first bytes, so the file must
// be at least that long. The value behind the code must be 0 or less; from 1 on there is no
// answer.
void AnswerStoredTend(CUODisk& store, const ChartRequest& request) {
    LONG stamp = 0;
    CodeInfo code{};
    if (!CDataManagerBase::CheckRequest(request.bytes, 12, 0x0304) || !request.BodyCode(&code) ||
        !request.BodyValue(8, &stamp) || stamp >= 1)
        return;
    const CString path = BuildLocalPath(&code, kFileTrend, 0, CString(), nullptr);
    CFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return;
    try {
        const ULONGLONG length = file.GetLength();
        CHqDataBuffer answer;
        if (length < kAnswerHeadSize || length > 0x7FFFFFFF || !answer.Allocate(static_cast<int>(length)))
            return;
        if (file.Read(answer.Data(), static_cast<UINT>(length)) != length)
            return;
        SendChartAnswer(store, request, answer);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

void AnswerBarRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    BarRequestBody body{};
    if (!CDataManagerBase::CheckRequest(bytes, static_cast<int>(sizeof(BarRequestBody)), 0) ||
        !request.BodyValue(0, &body) || body.wanted == 0)
        return;
    // With this bit set, only periods accepted by IsServerPeriod go on to the store.
    if ((ServerCapabilityWord.load() & kServerServesStandardPeriods) &&
        !IsServerPeriod(body.periodUnit, body.periodCount))
        return;
    CDataExtraction::BarList* bars = store.ReadData(bytes, &body, 0, 0);
    if (!bars || bars->count < 1)
        return;
    // The smaller of the two counts keeps the copy loop inside the vector.
    const int count = std::min<int>(bars->count, static_cast<int>(bars->bars.size()));
    CHqDataBuffer answer;
    if (!answer.Allocate(20 + 32 * count))
        return;
    BYTE* data = answer.Data();
    CUODisk::CopyAnswerHead(data, bytes);
    // Written after the head, which brings the request's own type: a 0x0401 request is answered as
    // 0x0402.
    const WORD type = 0x0402;
    std::memcpy(data, &type, 2);
    std::memcpy(data + 16, &count, 4);
    // Only the first 32 bytes of a bar go out, so two bars make 20 + 64 = 84 bytes.
    for (int i = 0; i < count; ++i)
        std::memcpy(data + 20 + 32 * i, &bars->bars[i], 32);
    store.SendAnswer(data, answer.Size());
}

void AnswerTrendRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    const WORD type = request.Type();
    if (type == 0x0304) {
        AnswerStoredTend(store, request);
        return;
    }
    const TrendLayout* layout = TrendLayoutOf(type);
    const WORD exact = type == 0x0303 || type == 0x060B ? type : 0;
    CodeInfo code{};
    if (!layout || !CDataManagerBase::CheckRequest(bytes, 8, exact) || !request.BodyCode(&code))
        return;
    IntradayData intraday;
    if (!ReadIntradayData(code, &intraday))
        return;
    // The count goes out as a WORD, so the minutes are capped at what it can hold.
    const int count = std::min(intraday.minutes, 0xFFFF);
    const int minuteSize = TrendAnswerMinuteSize(*layout);
    CHqDataBuffer answer;
    if (!answer.Allocate(layout->fixed + minuteSize * count))
        return;
    BYTE* data = answer.Data();
    const WORD count16 = static_cast<WORD>(count);
    std::memcpy(data + layout->countAt, &count16, 2);
    // The fixed size selects the quote part: 156 is a 20-byte start, 24 supplementary and 112
    // real-time bytes; 100 is a 16-byte head, 80 real-time bytes and the count at 96. Other
    // layouts carry no quote.
    if (layout->fixed == 156) {
        std::memcpy(data + 20, intraday.record + kSupplementaryQuoteOffset, kSupplementaryQuoteSize);
        std::memcpy(data + 44, intraday.record + kRealTimeQuoteOffset, kRealTimeQuoteCopied);
    } else if (layout->fixed == 100) {
        std::memcpy(data + 16, intraday.record + kRealTimeQuoteOffset, 80);
    }
    BYTE* out = data + layout->fixed;
    for (int i = 0; i < count; ++i) {
        const BYTE* minute = intraday.block.m_pData + kDataBlockLeadSize + kMinuteRecordSize * i;
        // The widths must add up to TrendAnswerMinuteSize, or the output pointer leaves the
        // buffer. For 0x0702 they are 4+4+2+2+2+2 = 16, so three minutes end at 148. Padding is
        // stepped over, not written.
        for (const TrendMinuteField& field : layout->fields) {
            if (field.offset != kTrendZeroPadding)
                std::memcpy(out, minute + field.offset, static_cast<size_t>(field.width));
            out += field.width;
        }
    }
    SendChartAnswer(store, request, answer);
}

void AnswerFinanceFileRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    if (request.Type() != 0x0802)
        return;
    CodeInfo code{};
    // The code stands in the head here, at offset 8, not in the body.
    if (!request.Field(8, &code, sizeof(code)))
        return;
    const CString path = BuildLocalPath(&code, kFileFinance, 0, CString(), nullptr);
    CFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return;
    try {
        // The count goes out as a signed 16-bit value: larger files give their first 32767 records.
        const int count =
            static_cast<int>(std::min<ULONGLONG>(file.GetLength() / kFinanceRecordSize, 0x7FFF));
        CHqDataBuffer answer;
        if (count < 1 || !answer.Allocate(20 + kFinanceRecordSize * count))
            return;
        const SHORT count16 = static_cast<SHORT>(count);
        std::memcpy(answer.Data() + 16, &count16, 2);
        const UINT wanted = static_cast<UINT>(kFinanceRecordSize * count);
        if (file.Read(answer.Data() + 20, wanted) != wanted)
            return;
        SendChartAnswer(store, request, answer);
    } catch (CException* e) {
        e->Delete();
    }
}

// Two 36-byte entries follow the 20-byte start, 92 bytes in all. Indexes that are found are packed
// to the front, the rest stays zero, and the count says 2 either way. The head is not taken from
// the request.
void AnswerIndexOverviewRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    if (request.Type() != 0x0101)
        return;
    BYTE answer[92] = {};
    const WORD type = 0x0A02;
    const WORD count = 2;
    std::memcpy(answer, &type, 2);
    std::memcpy(answer + 16, &count, 2);
    // Copies of quote-record bytes into an entry: entry offset, record offset, width.
    struct OverviewField {
        int entryOffset;
        int recordOffset;
        int width;
    };
    static constexpr OverviewField kFields[] = {{8, 52, 4},  {12, 56, 4}, {16, 60, 4},
                                                {24, 64, 2}, {26, 66, 2}, {28, 82, 2},
                                                {30, 84, 2}, {32, 86, 2}, {34, 98, 2}};
    BYTE* entry = answer + 20;
    for (const int number : {18, 27}) {
        const StockUserInfo* stock = FindStockByNumber(number);
        if (!stock)
            continue;
        const CUOBourseInfo* market = GetBourseInfo(stock->code.market);
        if (!market)
            return;
        if (!CUOBaseFile::IsTrendFileReady(market->trendFile))
            continue;
        std::memcpy(entry, &stock->code, sizeof(CodeInfo));
        BYTE record[kQuoteRecordSize] = {};
        if (market->trendFile->ReadStockRecord(&stock->code, record, kQuoteRecordSize)) {
            for (const OverviewField& field : kFields)
                std::memcpy(entry + field.entryOffset, record + field.recordOffset,
                            static_cast<size_t>(field.width));
        }
        // Advances even if the record could not be read; that entry then holds the code alone.
        entry += 36;
    }
    store.SendAnswer(answer, sizeof(answer));
}
