#include "tools/demo_market/demo_store_writer.h"

#include "common/stock/bourse_registry.h"
#include "common/store/bar_file.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_extraction.h"
#include "common/store/finance_history_file.h"
#include "common/store/finance_history_install.h"
#include "common/store/finance_tables.h"
#include "common/store/keyed_block_file.h"
#include "common/store/local_data_path.h"
#include "common/store/local_data_saving.h"
#include "common/store/market_init.h"
#include "common/store/pinyin_abbreviation.h"
#include "common/store/store_answer.h"
#include "common/store/tick_files.h"
#include "tools/demo_market/demo_blocks.h"
#include "tools/demo_market/demo_finance.h"
#include "tools/demo_market/demo_hong_kong.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_snapshots.h"
#include "tools/demo_market/demo_still_clock.h"
#include "tools/demo_market/demo_store_stamp.h"

#include <cstring>
#include <memory>

namespace {

// The initialisation queue refuses records without an owner; the store writer is its own.
int gDemoStoreOwner = 1;

constexpr WORD kDemoQuoteListType = 0x0201;
constexpr WORD kDemoStoredTrendType = 0x0304;
constexpr WORD kDemoFinanceType = 0x0802;

void DemoFile(const std::string& answer) {
    StoreAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
}

// An answer head naming the instrument, as a request for it would.
std::string DemoHeadFor(WORD type, const CodeInfo& code) {
    BYTE request[16] = {};
    std::memcpy(request, &type, 2);
    std::memcpy(request + 8, &code, sizeof code);
    return DemoAnswerHead(type, request);
}

bool DemoWriteBars(const CodeInfo& code, WORD unit, const std::vector<StockDay>& bars, SHORT multiplier = 1) {
    if (bars.empty())
        return true;
    BarRequestBody body{};
    body.periodCount = multiplier;
    body.periodUnit = unit;
    body.code = code;
    const CString path = BuildLocalPath(&body.code, static_cast<SHORT>(unit), kPathStore, CString(), &body);
    return WriteBarFile(path, bars.data(), static_cast<int>(bars.size()));
}

// Bars of a longer day-based period merged by the store's own conversion, as it merges them for
// the formulas.
std::vector<StockDay> DemoMergedBars(const CodeInfo& code, std::vector<StockDay> bars, SHORT multiplier) {
    CDataExtraction extraction;
    BarRequestBody body{};
    body.periodCount = multiplier;
    body.periodUnit = kPeriodDay;
    body.code = code;
    const CDataExtraction::BarList* list =
        extraction.ConvertBars(bars.data(), static_cast<int>(bars.size()), &body, 0, 0, 1);
    if (list == nullptr)
        return {};
    return {list->bars.begin(), list->bars.begin() + list->count};
}

// The week and month files the store keeps beside the day file, for the charts of those periods.
bool DemoWriteLongerPeriods(const CodeInfo& code, const std::vector<StockDay>& days) {
    return DemoWriteBars(code, kPeriodDay, DemoMergedBars(code, days, 7), 7) &&
           DemoWriteBars(code, kPeriodDay, DemoMergedBars(code, days, 30), 30);
}

// Files the day's items as the block of the trade date in the instrument's keyed block file.
template <typename Item>
bool DemoWriteDayBlock(const DemoModel& model, const CString& path, LONG kind,
                       const std::vector<Item>& items) {
    KeyedBlockFile file;
    if (!file.Open(path, kind) || !file.Load() ||
        !file.WriteBlock(items.data(), static_cast<int>(items.size()), nullptr, model.TradeDate()))
        return false;
    file.Close();
    return true;
}

// The day bars as far as the day has gone: the trade date's stops at the model's cut.
std::vector<StockDay> DemoDaysSoFar(const DemoModel& model, int instrument) {
    std::vector<StockDay> days = model.DayBars(instrument);
    if (!days.empty() && days.back().date == static_cast<DWORD>(model.TradeDate()))
        days.back() = DemoTradeDateSoFar(model, instrument, days.back());
    return days;
}

CString DemoStorePath(const CodeInfo& code, SHORT fileType) {
    return BuildLocalPath(&code, fileType, kPathStore, CString(), nullptr);
}

// The trade date's trades: the tick file of the day, the order-book snapshots of a share or the
// points of a Shanghai or Shenzhen index, and the newest trades with the trend minutes in the
// intraday file.
bool DemoWriteTradeDate(const DemoModel& model, int instrument, const CodeInfo& code, const StockDay& bar) {
    const DemoClass cls = model.Instruments()[static_cast<size_t>(instrument)].cls;
    std::vector<StockTick> ticks = DemoDayTicks(model, instrument, bar);
    for (StockTick& tick : ticks)
        tick.volume = DemoRecordVolume(cls, tick.volume);
    if (!DemoWriteDayBlock(model, DemoStorePath(code, kFileTick), kKeyedBlockTicks, ticks))
        return false;
    switch (cls) {
    case DemoClass::ExchangeIndex:
    case DemoClass::BlockIndex:
        if (!DemoWriteDayBlock(model, TickListPath(code), kKeyedBlockTickList,
                               DemoIndexMinutes(model, instrument, bar)))
            return false;
        break;
    case DemoClass::ExchangeStock:
        if (!DemoWriteDayBlock(model, DemoStorePath(code, kFileTrendBso), kKeyedBlockDetail,
                               DemoDaySnapshots(model, instrument, bar)))
            return false;
        break;
    default:
        break;
    }

    std::vector<TrendMinute> minutes = DemoTrendMinutes(model, instrument, bar);
    // A Hong Kong trend carries each minute's own volume, the others the day's volume so far.
    DWORD before = 0;
    for (TrendMinute& minute : minutes) {
        const DWORD sofar = minute.volume;
        minute.volume = DemoRecordVolume(cls, IsDemoHongKongClass(cls) ? sofar - before : sofar);
        before = sofar;
    }
    const int capacity = TrendMinuteCapacity(code.market);
    const size_t kept = std::min<size_t>(minutes.size(), static_cast<size_t>(capacity));
    // The store takes the whole reserved block on the first write; a shorter day leaves zeros.
    std::vector<BYTE> block(kTrendTickPart + kTrendMinuteSize * static_cast<size_t>(capacity), 0);
    const size_t newest = std::min<size_t>(ticks.size(), kTrendTickCount);
    std::memcpy(block.data(), ticks.data() + (ticks.size() - newest), newest * sizeof(StockTick));
    std::memcpy(block.data() + kTrendTickPart, minutes.data(), kept * sizeof(TrendMinute));
    return WriteTrendBlock(code, block.data(), static_cast<int>(kTrendTickPart + kTrendMinuteSize * kept),
                           static_cast<int>(block.size())) != 0;
}

} // namespace

std::string DemoFinanceAnswer(const DemoModel& model, int instrument, const BYTE* request) {
    std::string answer = DemoAnswerHead(kDemoFinanceType, request);
    AppendField<SHORT>(answer, 1);
    AppendField<SHORT>(answer, 0);
    const HisFinanceData record = DemoFinanceRecord(model, instrument);
    answer.append(reinterpret_cast<const char*>(&record), sizeof record);
    return answer;
}

bool OpenDemoStore(const DemoModel& model) {
    const DemoStillClock clock(model.TradeDate(), kDemoCloseSeconds);
    InitDataFolders();
    LoadPinyinTable();
    // As an offline start reads them: the initialisation packet would start the day's minutes afresh.
    ReloadMarketTables();
    return FindBourseInfo(0x1100) != nullptr && FindBourseInfo(0x1200) != nullptr;
}

bool WriteDemoStore(const DemoModel& model) {
    const DemoStillClock clock(model.TradeDate(), kDemoCloseSeconds);
    InitDataFolders();
    LoadPinyinTable();
    const std::string packet = BuildDemoInitPacket(model);
    ProcessInitPacket(NewInitRecord(1, 1, &gDemoStoreOwner, packet.data(), packet.size()));
    bool written = true;
    // The ex-rights and finance tables are made, emptied of what an earlier run saved, filled and
    // saved whole; the quarterly reports go through the finance installer's files.
    LoadExRightsFile("");
    ReleaseExRightsData(0);
    LoadFinanceData("");
    ReleaseFinanceData(0);
    FinanceFileCache reports;
    reports.folder = GetFinanceHistoryPath(nullptr);
    std::vector<int> quoted;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const int at = static_cast<int>(i);
        const DemoInstrument& instrument = model.Instruments()[i];
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        const std::vector<StockDay>& bars = model.DayBars(at);
        if (bars.empty() || instrument.listedOn > model.TradeDate())
            continue;
        const std::vector<StockDay> days = DemoDaysSoFar(model, at);
        written = DemoWriteBars(code, kPeriodDay, days) && written;
        written = DemoWriteLongerPeriods(code, days) && written;
        written =
            DemoWriteBars(code, kPeriodMinute5, DemoRecentMinuteBars(model, at, kDemoFiveMinuteDays, 5)) &&
            written;
        written = DemoWriteBars(code, kPeriodMinute1, DemoRecentMinuteBars(model, at, kDemoMinuteDays, 1)) &&
                  written;
        // Only shares have ex-rights events and financial figures.
        if (DemoTraitsOf(instrument.cls).exRights) {
            if (ExRightsList* list = GetExRightsData(&code))
                for (const ChuQuanData& event : model.ExRights(at))
                    list->Add(new ChuQuanData(event));
            DemoFile(DemoFinanceAnswer(
                model, at, reinterpret_cast<const BYTE*>(DemoHeadFor(kDemoFinanceType, code).data())));
            auto current = std::make_unique<HisFinanceData>(DemoFinanceRecord(model, at));
            if (AddFinanceEntry(&code, current.get()))
                current.release();
            const std::vector<FinanceHistoryRecord> quarters = DemoFinanceReports(model, at);
            InstallFinanceRecords(reports, reinterpret_cast<const BYTE*>(quarters.data()),
                                  static_cast<int>(quarters.size()));
        }
        quoted.push_back(at);
        if (bars.back().date != static_cast<DWORD>(model.TradeDate()))
            continue;
        written = DemoWriteTradeDate(model, at, code, bars.back()) && written;
        DemoFile(DemoPastTrendAnswer(
            model, at, bars.size() - 1,
            reinterpret_cast<const BYTE*>(DemoHeadFor(kDemoStoredTrendType, code).data())));
    }
    LoadExRightsFile(GetExRightsFilePath());
    LoadFinanceData(GetFinanceFilePath());
    written = CloseFinanceFiles(reports) && written;
    // The quotes of the trade date at its close, or at the cut: where the live walk starts.
    const DemoLiveWalk start(model);
    DemoFile(DemoQuoteList(model, start, kDemoQuoteListType, nullptr, quoted, false));
    written = WriteDemoSystemBlocks(model) && written;
    written = WriteDemoSelfSelectBlock(model) && written;
    written = WriteDemoFollowBlock(model) && written;
    written = WriteDemoHongKongFiles(model) && written;
    return written && WriteDemoStoreStamp(model);
}

void ReleaseDemoStore() {
    ClearPinyinTable();
    CloseAllBourseTrendFiles();
    FreeAllBourseInfo();
    ReleaseFinanceData(1);
    ReleaseExRightsData(1);
}
