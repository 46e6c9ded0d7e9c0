/*
 * Stores received market data on disk along two separate paths. After-close bars are merged with
 * the stock's existing bar file and written as a complete new file. Intraday data goes into a
 * trend file that belongs to the market entry: quote parts are patched into the stock's record
 * first, then one block of either ticks or minutes is built in a reused buffer and written with a
 * fixed reserve. Refusals come back as 0 or null, some of them with a run log line.
 */
#include "common/store/local_data_saving.h"

#include "common/config/program_logs.h"
#include "common/config/stock_filter.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_data_path.h"
#include "common/store/server_capability.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// With the capability bit set, unit and multiple are judged together by IsServerPeriod. Without it
// the unit alone decides and the multiple is ignored.
bool IsSavedPeriod(WORD unit, int multiple) {
    if (ServerCapabilityWord.load() & kServerServesStandardPeriods)
        return IsServerPeriod(unit, multiple) != 0;
    return unit == kPeriodDay || unit == kPeriodMinute5 || unit == kPeriodMinute1;
}

// The whole bars of an existing bar file; empty when there is none.
std::vector<StockDay> ReadSavedBars(const CString& path) {
    std::vector<StockDay> bars;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return bars;
    try {
        // The division drops an incomplete bar at the end of the file.
        const ULONGLONG count = file.GetLength() / sizeof(StockDay);
        if (count == 0 || count > 0x7FFFFFF)
            return bars;
        bars.resize(static_cast<size_t>(count));
        const UINT got = file.Read(bars.data(), static_cast<UINT>(count * sizeof(StockDay)));
        // A short read keeps only the bars that arrived whole.
        bars.resize(got / sizeof(StockDay));
    } catch (CException* e) {
        e->Delete();
        bars.clear();
    }
    return bars;
}

// The saved bars with the new ones in place of those from the first to the last new stamp.
std::vector<StockDay> MergeSavedBars(const std::vector<StockDay>& saved, const StockDay* bars, int count) {
    // The new bars must be in ascending date order and count at least 1, since the first and last
    // stamps bound the replaced span. Saved stamps 1000 to 1499 with new stamps 1460 to 1559 leave
    // 460 old bars in front of the 100 new ones.
    const DWORD firstNew = bars[0].date;
    const DWORD lastNew = bars[count - 1].date;
    std::vector<StockDay> merged;
    merged.reserve(saved.size() + static_cast<size_t>(count));
    for (const StockDay& bar : saved) {
        if (bar.date < firstNew)
            merged.push_back(bar);
    }
    merged.insert(merged.end(), bars, bars + count);
    // Both comparisons are strict, so a saved bar inside the new span is dropped even if no new
    // bar carries its stamp.
    for (const StockDay& bar : saved) {
        if (bar.date > lastNew)
            merged.push_back(bar);
    }
    return merged;
}

} // namespace

int CDataManagerBase::SaveAfterCloseData(const BarRequestBody* body, const StockDay* bars, int count) {
    if (!body || !bars || count <= 0 || !IsSavedPeriod(body->periodUnit, body->periodCount))
        return 0;
    const CString path =
        BuildLocalPath(&body->code, static_cast<SHORT>(body->periodUnit), 0, CString(), body);
    if (path.IsEmpty()) {
        WriteRunLog("盘后数据保存:行情数据没有初始化或代码不存在");
        return 0;
    }
    // A pane holds only the bars it shows: they replace their own span of the file and the rest of
    // the history stays. The new file is written beside the old one and then takes its place.
    const std::vector<StockDay> merged = MergeSavedBars(ReadSavedBars(path), bars, count);
    const CString temporary = path + ".tmp";
    std::unique_ptr<CFile> file(OpenLocalFile(temporary, FALSE));
    if (!file) {
        WriteRunLog("盘后数据保存:文件不能打开" + path);
        return 0;
    }
    try {
        // Removes whatever an earlier, interrupted save left in the temporary file; a shorter set
        // of bars would otherwise keep the old tail.
        file->SetLength(0);
        file->Write(merged.data(), static_cast<UINT>(merged.size() * sizeof(StockDay)));
        // Closing inside the try block makes an error at close count as a failed write, while the
        // old bar file is still in place.
        file->Close();
    } catch (CException* e) {
        e->Delete();
        file->Abort();
        // The file object has to go before the delete, because Windows may refuse to delete a file
        // that is still open.
        file.reset();
        DeleteFile(temporary);
        return 0;
    }
    file.reset();
    // The real bar file changes only here, so a failure in any earlier step leaves the stored
    // history as it was.
    if (!MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        WriteRunLog("盘后数据保存:文件不能打开" + path);
        return 0;
    }
    return 1;
}

int TrendMinuteCapacity(WORD market) {
    MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (!kind || kind->totalMinutes <= 241)
        return 241;
    // The lowered value is written back into the kind entry, so later readers of that entry see
    // 1440 too. The result never exceeds 1441, which keeps a block within kTrendBlockLargest.
    if (kind->totalMinutes > 1440)
        kind->totalMinutes = 1440;
    return kind->totalMinutes + 1;
}

CUOTrendFile* OpenTrendFileOf(const CodeInfo& code) {
    // The mask clears the low four bits: 0x1101 is looked up as 0x1100.
    CUOBourseInfo* market = FindBourseInfo(code.market & 0xFFF0);
    if (!market)
        return nullptr;
    if (CUOBaseFile::IsTrendFileReady(market->trendFile))
        return market->trendFile;
    return OpenBourseTrendFile(market, FALSE) ? market->trendFile : nullptr;
}

void WriteQuoteSnapshot(const CodeInfo* code, const void* bytes, int offset, int length) {
    if (!code || !bytes || length <= 0)
        return;
    if (CUOTrendFile* file = OpenTrendFileOf(*code))
        file->WriteStockRecordPart(code, bytes, offset, length);
}

int WriteTrendBlock(const CodeInfo& code, const void* block, int length, int reserve) {
    CUOTrendFile* file = OpenTrendFileOf(code);
    return file ? file->WriteStockData(&code, block, length, reserve) : 0;
}

int SaveTrendData(const CodeInfo& code, const void* realTime, const void* supplementary, const void* ticks,
                  int tickCount, const void* minutes, int minuteCount) {
    // Opening first means that nothing is written when the file is unavailable.
    if (!OpenTrendFileOf(code))
        return 0;
    if (realTime) {
        // The real-time record lies directly behind the supplementary one, hence the offset.
        WriteQuoteSnapshot(&code, realTime, kSupplementaryQuoteSize, GetRealTimeRecordSize(&code, 0));
        if (supplementary)
            WriteQuoteSnapshot(&code, supplementary, 0, kSupplementaryQuoteSize);
    }
    const int capacity = TrendMinuteCapacity(code.market);
    // The reserve is the full block size whatever is saved now: 241 minutes give 432 + 36 * 241 =
    // 9108 bytes.
    const int reserve = kTrendTickPart + kTrendMinuteSize * capacity;
    CHqDataBuffer& buffer = GetDiskThreadData()->buffer;
    if (buffer.Size() < kTrendBlockLargest && !buffer.Allocate(kTrendBlockLargest))
        return 0;
    // The buffer is reused between saves, so old contents are cleared; unused tick slots are then
    // zero.
    std::memset(buffer.Data(), 0, static_cast<size_t>(reserve));
    int minuteCountUsed = 0;
    if (ticks && tickCount > 0) {
        // With 30 ticks, 18 are kept and copying starts at tick 12, byte 288.
        const int kept = std::min(tickCount, kTrendTickCount);
        const auto* first = static_cast<const BYTE*>(ticks) + 24 * static_cast<size_t>(tickCount - kept);
        std::memcpy(buffer.Data(), first, static_cast<size_t>(24 * kept));
    } else if (minutes && minuteCount > 0) {
        minuteCountUsed = std::min(minuteCount, capacity);
        std::memcpy(buffer.Data() + kTrendTickPart, minutes,
                    static_cast<size_t>(kTrendMinuteSize * minuteCountUsed));
    } else {
        // Quote parts passed in the same call have already been written at this point.
        return 0;
    }
    // A tick save writes only the 432-byte tick part, as minuteCountUsed is still 0.
    WriteTrendBlock(code, buffer.Data(), kTrendTickPart + kTrendMinuteSize * minuteCountUsed, reserve);
    return 1;
}

StockUserInfo* GetAnswerStock(const BYTE* answer) {
    if (!answer) {
        WriteRunLog("实时数据保存:数据头错误");
        return nullptr;
    }
    CodeInfo code{};
    // The code follows 8 bytes of head, so the answer must hold at least 8 + sizeof(CodeInfo)
    // bytes.
    std::memcpy(&code, answer + 8, sizeof(code));
    if (code.market == 0)
        return nullptr;
    return GetStockUserInfoOrDefault(&code);
}
