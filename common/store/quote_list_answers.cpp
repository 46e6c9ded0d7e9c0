#include "common/store/quote_list_answers.h"

#include "common/config/block_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/real_time_record.h"
#include "common/store/chart_request.h"
#include "common/store/market_extra_file.h"
#include "common/store/ranking_values.h"
#include "common/store/uo_disk.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/file.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr WORD kRankListedCodes = 0x0800;
constexpr WORD kRankBlockCodes = 0x0400;
constexpr int kReportHeadSize = 24;

bool IsEmptyCode(const CodeInfo& code) {
    const CodeInfo empty{};
    return std::memcmp(&code, &empty, sizeof(code)) == 0;
}

// The market's code-indexed file when it is ready.
CUOTrendFile* ReadyTrendFile(WORD market) {
    CUOBourseInfo* bourse = GetBourseInfo(market);
    return bourse && CUOBaseFile::IsTrendFileReady(bourse->trendFile) ? bourse->trendFile : nullptr;
}

// Writes one quote list entry at out: code, supplementary record and size bytes of the real-time
// record, these from the quote record when it can be read.
void FillQuoteEntry(BYTE* out, const CodeInfo& code, int size, CUOTrendFile* file, const BYTE* realTime) {
    std::memcpy(out, &code, sizeof(code));
    BYTE record[kQuoteRecordSize] = {};
    if (!file || !file->ReadStockRecord(&code, record, kQuoteRecordSize))
        return;
    std::memcpy(out + 8, record + kSupplementaryQuoteOffset, kSupplementaryQuoteSize);
    std::memcpy(out + kQuoteEntryHeadSize, realTime ? realTime : record + kRealTimeQuoteOffset,
                static_cast<size_t>(size));
}

// A position record that has never received a quote is all zero behind its head.
bool HoldsQuote(const BYTE* record) {
    const BYTE* first = record + kSupplementaryQuoteOffset;
    const BYTE* last = record + kRealTimeQuoteOffset + kRealTimeQuoteCopied;
    return std::any_of(first, last, [](BYTE b) { return b != 0; });
}

bool ReadRankingItem(const CodeInfo& code, int fieldId, RankingSortItem* item) {
    CUOTrendFile* file = ReadyTrendFile(code.market);
    BYTE record[kQuoteRecordSize] = {};
    if (!file || !file->ReadStockRecord(&code, record, kQuoteRecordSize))
        return false;
    item->code = code;
    item->aux = RankingAuxValue(fieldId, code, record + kSupplementaryQuoteOffset);
    std::memcpy(item->realTime, record + kRealTimeQuoteOffset, sizeof(item->realTime));
    return true;
}

// The instruments of a listed or block ranking whose quote records can be read, in their order.
void CollectListedRankingItems(const CodeInfo* codes, int count, int fieldId,
                               std::vector<RankingSortItem>* items) {
    for (int i = 0; i < count; ++i) {
        RankingSortItem item{};
        if (ReadRankingItem(codes[i], fieldId, &item))
            items->push_back(item);
    }
}

// The codes a listed ranking carries; only those the request holds.
bool ReadListedRankingCodes(const ChartRequest& request, std::vector<CodeInfo>* codes) {
    SHORT count = 0;
    if (!request.BodyValue(12, &count) || count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        CodeInfo code{};
        if (!request.BodyValue(16 + 8 * i, &code))
            break;
        codes->push_back(code);
    }
    return true;
}

// The block name from body offset 20, ended by a zero or by the request's end.
CString RankingBlockName(const ChartRequest& request) {
    const int start = 20 + 20;
    if (request.length <= start)
        return CString();
    const auto* text = reinterpret_cast<const char*>(request.bytes + start);
    const size_t room = static_cast<size_t>(request.length - start);
    return FixedFieldText(text, room);
}

// The candidates of a ranking; false when the request or its market gives none. Listed and block
// rankings read each instrument from its own market, so they need no market of their own.
bool CollectRankingItems(const ChartRequest& request, WORD market, int fieldId,
                         std::vector<RankingSortItem>* items) {
    if (market == kRankListedCodes) {
        std::vector<CodeInfo> codes;
        if (!ReadListedRankingCodes(request, &codes))
            return false;
        CollectListedRankingItems(codes.data(), static_cast<int>(codes.size()), fieldId, items);
        return true;
    }
    if (market == kRankBlockCodes) {
        const CString name = RankingBlockName(request);
        GlobalBuffer buffer;
        const int count = name.IsEmpty() ? 0 : ReadBlockCodes(buffer, name);
        if (count <= 0)
            return false;
        CollectListedRankingItems(static_cast<const CodeInfo*>(buffer.GetData()), count, fieldId, items);
        return true;
    }
    CUOTrendFile* file = ReadyTrendFile(market);
    if (!file)
        return false;
    int entries = 0;
    ByteBuffer* table = file->ReadAllRecords(&entries);
    if (!table || entries < 1)
        return false;
    const auto* records = reinterpret_cast<const CodeFileEntry*>(table->m_pData);
    for (int i = 0; i < entries; ++i) {
        CodeInfo code{};
        std::memcpy(&code, records[i].code, sizeof(code));
        // A bourse's own word lists the whole bourse in the reports, so it ranks all of it too.
        bool candidate = code.market == market || (GetMarketKind(market) == 0 &&
                                                   GetMarketGroup(code.market) == GetMarketGroup(market));
        if (GetMarketGroup(market) >= 0x1300) {
            candidate =
                GetMarketKind(code.market) == GetMarketKind(market) &&
                ((code.market & 0x0100) == (market & 0x0100) || (code.market & 0x0200) == (market & 0x0200));
        }
        if (!candidate)
            continue;
        RankingSortItem item{};
        item.code = code;
        const BYTE* record = reinterpret_cast<const BYTE*>(&records[i].record);
        item.aux = RankingAuxValue(fieldId, code, record + kSupplementaryQuoteOffset);
        std::memcpy(item.realTime, record + kRealTimeQuoteOffset, sizeof(item.realTime));
        items->push_back(item);
    }
    return true;
}

} // namespace

bool IsValidReportFileLength(ULONGLONG length) {
    return length > 0 && length % 16 == 8;
}

void AnswerQuoteListRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    const SHORT count = request.HeadValue<SHORT>(16);
    if (count <= 0)
        return;
    const bool paneList = request.Type() == 0x0E05;
    const int room = kQuoteListEntryRoom * (count + 1);
    CHqDataBuffer answer;
    if (!answer.Allocate(20 + room))
        return;
    int used = 0;
    int position = 0;
    WORD written = 0;
    for (int i = 0; i < count && used < room; ++i) {
        CodeInfo code{};
        if (!request.BodyValue(8 * i, &code))
            break;
        const int size = GetRealTimeRecordSize(&code, 0);
        if (size == 0 || (paneList && IsEmptyCode(code)))
            continue;
        if (position + kQuoteEntryHeadSize + size > room)
            break;
        used += kQuoteEntryHeadSize + size;
        // The code is written in any case; without a ready market file the next entry takes its place.
        CUOTrendFile* file = ReadyTrendFile(code.market);
        FillQuoteEntry(answer.Data() + 20 + position, code, size, file, nullptr);
        if (!file)
            continue;
        position += kQuoteEntryHeadSize + size;
        ++written;
    }
    const WORD answered = paneList ? written : static_cast<WORD>(count);
    if (paneList)
        used = position;
    CUODisk::CopyAnswerHead(answer.Data(), bytes);
    std::memcpy(answer.Data() + 16, &answered, 2);
    store.SendAnswer(answer.Data(), std::min(20 + used, answer.Size()));
}

void AnswerSettingsQuoteRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    const SHORT count = request.HeadValue<SHORT>(16);
    if (request.Type() != 0x0A01 || count <= 0)
        return;
    CHqDataBuffer answer;
    if (!answer.Allocate(20 + (kQuoteEntryHeadSize + kRealTimeQuoteCopied) * count))
        return;
    int position = 20;
    LONG written = 0;
    for (int i = 0; i < count; ++i) {
        CodeInfo code{};
        if (!request.BodyValue(8 * i, &code))
            break;
        const int size = GetRealTimeRecordSize(&code, 0);
        CUOTrendFile* file = ReadyTrendFile(code.market);
        BYTE record[kQuoteRecordSize] = {};
        if (size == 0 || !file || !file->ReadStockRecord(&code, record, kQuoteRecordSize) ||
            !HoldsQuote(record))
            continue;
        FillQuoteEntry(answer.Data() + position, code, size, file, nullptr);
        position += kQuoteEntryHeadSize + size;
        ++written;
    }
    if (written == 0)
        return;
    CUODisk::CopyAnswerHead(answer.Data(), bytes);
    std::memcpy(answer.Data() + 16, &written, 4);
    store.SendAnswer(answer.Data(), position);
}

void AnswerRankingRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    WORD market = 0;
    SHORT first = 0;
    SHORT wanted = 0;
    signed char descending = 0;
    WORD fieldId = 0;
    if (!CDataManagerBase::CheckRequest(bytes, 24, 0x0203) || !request.BodyValue(0, &market) ||
        !request.BodyValue(2, &first) || !request.BodyValue(4, &wanted) ||
        !request.BodyValue(6, &descending) || !request.BodyValue(8, &fieldId) || first < 0 || wanted <= 0)
        return;
    std::vector<RankingSortItem> items;
    if (!CollectRankingItems(request, market, fieldId, &items) || items.empty())
        return;
    // The sort indexes are 16 bits wide.
    if (items.size() > 0xFFFF)
        items.resize(0xFFFF);
    const int itemCount = static_cast<int>(items.size());
    const int end = std::min(first + wanted, itemCount);
    const int n = end - first;
    if (n <= 0)
        return;
    const LONG missing = descending ? kRankMissingDescending : kRankMissingAscending;
    std::vector<LONG> values(items.size());
    if (!ComputeRankingValues(fieldId, itemCount, items.data(), values.data(), missing))
        return;
    std::vector<WORD> order(items.size());
    std::iota(order.begin(), order.end(), WORD{0});
    if (descending)
        SortDescending(0, itemCount - 1, order.data(), values.data());
    else
        SortAscending(0, itemCount - 1, order.data(), values.data());
    const int valued =
        static_cast<int>(std::count_if(values.begin(), values.end(), [&](LONG v) { return v != missing; }));
    CHqDataBuffer answer;
    if (!answer.Allocate(20 + kQuoteListEntryRoom * (n + 1)))
        return;
    BYTE* data = answer.Data();
    CUODisk::CopyAnswerHead(data, bytes);
    std::memcpy(data + 8, &items[0].code, sizeof(CodeInfo));
    const WORD n16 = static_cast<WORD>(n);
    std::memcpy(data + 16, &n16, 2);
    int position = 20;
    for (int rank = first; rank < end; ++rank) {
        const RankingSortItem& item = items[order[static_cast<size_t>(rank)]];
        const int size = GetRealTimeRecordSize(&item.code, 0);
        if (size == 0)
            continue;
        if (rank < valued)
            FillQuoteEntry(data + position, item.code, size, ReadyTrendFile(item.code.market), item.realTime);
        else
            std::memcpy(data + position, &item.code, sizeof(CodeInfo));
        position += kQuoteEntryHeadSize + size;
    }
    store.SendAnswer(data, answer.Size());
}

void AnswerReportFileRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    WORD market = 0;
    WORD lists = 0;
    WORD mask = 0;
    SHORT report = 0;
    if (!CDataManagerBase::CheckRequest(bytes, 8, 0x0205) || !request.BodyValue(0, &market) ||
        !request.BodyValue(2, &lists) || !request.BodyValue(4, &mask) || !request.BodyValue(6, &report) ||
        lists < 1 || mask == 0)
        return;
    CString path;
    path.Format("%s%d", static_cast<LPCSTR>(GetMarketOtherFilePath(market, kMarketExtraTypeGen)), report);
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return;
    try {
        const ULONGLONG size = file.GetLength();
        CHqDataBuffer answer;
        if (!IsValidReportFileLength(size) || size > 0x7FFFFFFF || !answer.Allocate(static_cast<int>(size)))
            return;
        if (file.Read(answer.Data(), static_cast<UINT>(size)) != size)
            return;
        SendChartAnswer(store, request, answer);
    } catch (CException* e) {
        e->Delete();
    }
}

void AnswerOtherMarketRequest(CUODisk& store, const BYTE* bytes, int length) {
    const ChartRequest request{bytes, length};
    LONG count = 0;
    if (!CDataManagerBase::CheckRequest(bytes, 138, 0x0901) || !request.BodyValue(132, &count) || count < 0)
        return;
    std::vector<BYTE> records;
    for (LONG i = 0; i < count; ++i) {
        WORD market = 0;
        // Only the market words the request holds.
        if (!request.BodyValue(136 + 2 * static_cast<int>(i), &market))
            break;
        ByteBuffer buffer;
        if (ReadMarketExtraRecords(&buffer, market))
            records.insert(records.end(), buffer.m_pData, buffer.m_pData + buffer.m_nLength);
    }
    CHqDataBuffer answer;
    if (records.empty() || !answer.Allocate(148 + static_cast<int>(records.size())))
        return;
    request.Field(24, answer.Data() + 16, 128);
    const LONG total = static_cast<LONG>(records.size() / kMarketExtraRecordSize);
    std::memcpy(answer.Data() + 144, &total, 4);
    std::memcpy(answer.Data() + 148, records.data(), records.size());
    SendChartAnswer(store, request, answer);
}
