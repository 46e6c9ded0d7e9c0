/*
 * Checks the demo store by writing it into the test's program folder and reading it back through
 * the store's readers. The tests build a model of one seed and date, call WriteDemoStore, and
 * compare the files and tables with what the same model computes in memory. Where a test is about
 * loading, it first calls Forget so that the process-wide tables left by the writing cannot answer
 * in place of the files. The fixed trade date 20261216 runs through the expectations, because the
 * trade-date blocks are keyed by it and the quarterly reports are counted up to it.
 */
#include "tools/demo_market/demo_store_test_support.h"
#include "tools/demo_market/demo_store_writer.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/data_head.h"
#include "common/stock/stock_user_info.h"
#include "common/store/bar_file.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/chart_request.h"
#include "common/store/ex_rights_adjust.h"
#include "common/store/field_values.h"
#include "common/store/finance_history_file.h"
#include "common/store/finance_tables.h"
#include "common/store/keyed_block_file.h"
#include "common/store/local_data_path.h"
#include "common/store/market_init.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_snapshots.h"
#include "tools/demo_market/demo_store_answers.h"
#include "tools/demo_market/demo_store_stamp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its path relative to it.
std::map<std::string, std::string> DemoTree(const fs::path& root) {
    // Keyed by relative path, so trees of separate runs can be matched file by file. Folders
    // themselves are left out, which means an empty folder does not count as a difference.
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(item.path(), root).string();
        if (!item.is_regular_file())
            continue;
        // Opened as binary so that the bytes compared are exactly those on disk. An empty file
        // yields an empty string.
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[relative] = text.str();
    }
    return files;
}

// The trade date's block of an instrument's keyed-block file of the store (its ticks, its order-book
// snapshots) into items.
::testing::AssertionResult ReadTradeDateBlock(const CodeInfo& code, SHORT file, KeyedBlockKind kind,
                                              LONG tradeDate, ByteBuffer& items) {
    // Asks for the block by the date DemoWriteDayBlock filed it under. Failures come back as
    // assertion results, so the calling test reports whether the file did not open or the block
    // was absent.
    KeyedBlockFile blocks;
    if (!blocks.Open(BuildLocalPath(&code, file, kPathRead, CString(), nullptr), kind, FALSE) ||
        !blocks.Load())
        return ::testing::AssertionFailure() << "the file does not open";
    BYTE entry[140] = {};
    if (!blocks.ReadBlock(&items, entry, tradeDate, -1, 0, tradeDate))
        return ::testing::AssertionFailure() << "no block of " << tradeDate;
    return ::testing::AssertionSuccess();
}

// The tests here call WriteDemoStore themselves instead of taking PlaceDemoStore's copy, since the
// writing is what they examine. The base readies a folder before each test and drops the
// process-wide tables after it.
class DemoStoreWriterTest : public DemoStoreTestBase {};

TEST_F(DemoStoreWriterTest, StoreReadsBackMarketsCodesNamesAbbreviationsAndBars) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    // Without this the lookups below could be served by the tables the initialisation packet
    // filled during the writing. After it, they have to come from the saved files.
    Forget();
    ReloadMarketTables();

    for (const WORD group : {0x1100, 0x1200, 0x2100, 0x2300, 0x4200, 0x4500, 0x8100}) {
        ASSERT_NE(nullptr, FindBourseInfo(group)) << std::hex << group;
        EXPECT_EQ(20261216, static_cast<LONG>(FindBourseInfo(group)->tradeDate));
    }
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const DemoInstrument& instrument = model.Instruments()[i];
        // Tables are found by market group, so the low four bits of the instrument's market are
        // cleared: 0x1101 is looked up as 0x1100. The full market still goes to FindCodePosition.
        CUOBourseInfo* market = FindBourseInfo(instrument.market & 0xFFF0);
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        // The length is given explicitly because the code field is blank-padded to its full size
        // and is not relied on to end in a zero.
        const std::string padded(code.code, sizeof code.code);
        const int position =
            market->FindCodePosition(padded.c_str(), instrument.market, SearchByCode | SearchNoDefault);
        ASSERT_GE(position, 0) << instrument.code;
        EXPECT_EQ(instrument.name, std::string(market->GetStockAt(position)->GetName())) << instrument.code;
        // The store lists every reading of a name: the first is the plain one.
        const StockUserInfo* stored = market->GetStockAt(position);
        // Compares only as many characters as the model's abbreviation has, so further readings
        // stored after the first do not matter. strnlen bounds the read in case the stored field
        // is filled to its last byte.
        EXPECT_EQ(
            instrument.abbreviation,
            std::string(stored->abbreviation, strnlen(stored->abbreviation, sizeof stored->abbreviation))
                .substr(0, instrument.abbreviation.size()))
            << instrument.code;

        // The request has to carry the same count, unit and code that DemoWriteBars used, as the
        // path of the bar file is built from them.
        BarRequestBody body{};
        body.periodCount = 1;
        body.periodUnit = kPeriodDay;
        body.code = MakeBlankPaddedCode(instrument.market, instrument.code);
        std::vector<StockDay> bars;
        ASSERT_TRUE(ReadBarFile(BuildLocalPath(&body.code, kPeriodDay, kPathRead, CString(), &body), bars))
            << instrument.code;
        const std::vector<StockDay>& made = model.DayBars(static_cast<int>(i));
        // Has to stop the test on a mismatch: the byte comparison below takes its length from the
        // bars read and would run past the model's bars if the file held more.
        ASSERT_EQ(made.size(), bars.size()) << instrument.code;
        EXPECT_EQ(0, std::memcmp(made.data(), bars.data(), bars.size() * sizeof(StockDay)))
            << instrument.code;
    }
}

// Over five seconds: it writes the whole store three times and compares every file; nothing in it waits.
TEST_F(DemoStoreWriterTest, SameSeedAndDateWriteByteIdenticalTreesAndAnotherSeedAnother) {
    const fs::path root = platform::testing::InProgramFolder("");
    // A run into an emptied store.
    const auto written = [&](uint64_t seed) {
        // The Setting folder stays because it holds the pinyin table, which SetUp copies only once
        // per test and each run of the writer loads.
        for (const auto& item : fs::directory_iterator(root))
            if (item.path().filename() != "Setting")
                fs::remove_all(item.path());
        // The folders found by an earlier run have just been deleted, so the remembered paths are
        // dropped and the next run works them out and makes them anew.
        ResetUserPathCaches();
        ResetDataFolders();
        EXPECT_TRUE(WriteDemoStore(DemoModel(seed, 20261216)));
        // Releases the tables and closes the trend files before the tree is read, and lets the
        // next run start without anything of this one in memory.
        Forget();
        return DemoTree(root);
    };
    const std::map<std::string, std::string> one = written(7);
    const std::map<std::string, std::string> two = written(7);
    // Guards the comparison itself: two empty or nearly empty trees would also be identical.
    EXPECT_GT(one.size(), 400u);
    ASSERT_EQ(one.size(), two.size());
    // With equal counts, finding each path of the first tree in the second proves that both hold
    // the same set of files.
    for (const auto& [path, bytes] : one) {
        const auto other = two.find(path);
        ASSERT_NE(other, two.end()) << path;
        // Compares inside EXPECT_TRUE so that a failure names the path without printing the whole
        // binary content.
        EXPECT_TRUE(bytes == other->second) << path;
    }

    // Another seed: other instruments and walks, so other bytes in nearly every file.
    const std::map<std::string, std::string> three = written(8);
    // Counts a file of the first tree as differing when the third lacks it or holds other bytes.
    // Files found only in the third tree are not counted.
    size_t differing = 0;
    for (const auto& [path, bytes] : one) {
        const auto other = three.find(path);
        differing += other == three.end() || !(bytes == other->second) ? 1 : 0;
    }
    // More than nine tenths have to differ, kept in whole numbers: of 500 files, 451 pass as 4510
    // > 4500, while 450 do not.
    EXPECT_GT(differing * 10, one.size() * 9) << differing << " of " << one.size();
}

// The bars of a stored file of the base period (kPeriodDay, kPeriodMinute5 or kPeriodMinute1) and
// multiplier (7 weeks, 30 months of days).
std::vector<StockDay> DemoStoredBars(const DemoInstrument& instrument, WORD unit, SHORT multiplier = 1) {
    // The result of the read is not reported, so callers check the number of bars before they
    // index into them.
    BarRequestBody body{};
    body.periodCount = multiplier;
    body.periodUnit = unit;
    body.code = MakeBlankPaddedCode(instrument.market, instrument.code);
    std::vector<StockDay> bars;
    ReadBarFile(BuildLocalPath(&body.code, static_cast<SHORT>(unit), kPathStore, CString(), &body), bars);
    return bars;
}

TEST_F(DemoStoreWriterTest, WeekAndMonthFilesHoldTheDaysMergedByCalendar) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    const int at = model.Find(0x1101, "600000");
    ASSERT_GE(at, 0);
    const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(at)];
    const std::vector<StockDay>& days = model.DayBars(at);
    // Summed in 64 bits, as the volume of years of days can exceed what a 32-bit count holds.
    unsigned long long dayVolume = 0;
    for (const StockDay& day : days)
        dayVolume += day.volume;
    for (const SHORT multiplier : {SHORT{7}, SHORT{30}}) {
        SCOPED_TRACE(multiplier);
        const std::vector<StockDay> bars = DemoStoredBars(instrument, kPeriodDay, multiplier);
        // The two bounds show that days were really merged, but not all into a single bar.
        ASSERT_GT(bars.size(), 1u);
        ASSERT_LT(bars.size(), days.size());
        unsigned long long volume = 0;
        for (size_t i = 0; i < bars.size(); ++i) {
            volume += bars[i].volume;
            // Dividing by 100 drops the day, so 20261216 becomes 202612, and neighbouring bars
            // must fall in different months. Weeks are left out because several of them share a
            // month.
            if (i > 0 && multiplier == 30) {
                EXPECT_NE(bars[i].date / 100, bars[i - 1].date / 100) << "one bar a month";
            }
        }
        // A day dropped at a period's edge, or counted in two bars, would shift this total away
        // from the sum of the days.
        EXPECT_EQ(volume, dayVolume) << "every day in one bar";
        // The last period is usually unfinished: its bar carries the date and close of the latest
        // day, not of the calendar end of the week or month.
        EXPECT_EQ(bars.back().date, days.back().date);
        EXPECT_EQ(bars.back().close, days.back().close);
    }
}

TEST_F(DemoStoreWriterTest, MinuteBarsTrendMinutesAndTradesAddUpToTheirDays) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    for (const char* wanted : {"600000", "000001", "1A0001", "2A01"}) {
        // The first character picks the exchange: 600000 and 1A0001 are looked up under 0x1101,
        // 000001 and 2A01 under 0x1201. The code alone would not be enough, as the model finds an
        // instrument by market and code together.
        const int at = model.Find(wanted[0] == '6' || wanted[0] == '1' ? 0x1101 : 0x1201, wanted);
        ASSERT_GE(at, 0) << wanted;
        const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(at)];
        const std::vector<StockDay>& days = model.DayBars(at);
        // Five-minute bars for the latest sixty days, minute bars for five: per day they add up to
        // the day's volume and stay within its range.
        for (const auto& [unit, perDay, dayCount] :
             {std::tuple{kPeriodMinute5, size_t{48}, kDemoFiveMinuteDays},
              std::tuple{kPeriodMinute1, size_t{240}, kDemoMinuteDays}}) {
            const std::vector<StockDay> bars = DemoStoredBars(instrument, static_cast<WORD>(unit));
            // The file must hold whole days only: 48 x 60 = 2880 five-minute bars and 240 x 5 =
            // 1200 minute bars. The slicing by day below depends on that.
            ASSERT_EQ(bars.size(), perDay * dayCount) << wanted;
            for (size_t d = 0; d < dayCount; ++d) {
                // The kept days are the newest ones, oldest first: with 60 days kept, d = 0 is the
                // sixtieth day from the end and d = 59 the trade date. Bars d * perDay up to (d +
                // 1) * perDay - 1 belong to it, so 48 to 95 for d = 1 of the five-minute bars.
                const StockDay& day = days[days.size() - dayCount + d];
                uint64_t volume = 0;
                LONG high = bars[d * perDay].high, low = bars[d * perDay].low;
                for (size_t k = d * perDay; k < (d + 1) * perDay; ++k) {
                    ASSERT_TRUE(bars[k].low <= std::min(bars[k].open, bars[k].close) &&
                                std::max(bars[k].open, bars[k].close) <= bars[k].high);
                    // Tests k and not the position within the day, so time must also advance from
                    // the last bar of one day to the first of the next.
                    if (k > 0) {
                        ASSERT_GT(bars[k].date, bars[k - 1].date);
                    }
                    volume += bars[k].volume;
                    high = std::max(high, bars[k].high);
                    low = std::min(low, bars[k].low);
                }
                EXPECT_EQ(volume, day.volume) << wanted << " " << day.date;
                // The extremes have to be reached, not merely respected: some bar touches the
                // day's high and some bar its low.
                EXPECT_EQ(high, day.high) << wanted << " " << day.date;
                EXPECT_EQ(low, day.low) << wanted << " " << day.date;
                EXPECT_EQ(bars[d * perDay].open, day.open);
                EXPECT_EQ(bars[(d + 1) * perDay - 1].close, day.close);
            }
        }
        // The trade date's minutes in the intraday file end at the day's close and volume, the volume
        // as the quote records count it (the bars count hands of the exchanges' shares and indexes).
        const DWORD recordVolume = DemoRecordVolume(instrument.cls, days.back().volume);
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        IntradayData intraday;
        ASSERT_TRUE(ReadIntradayData(code, &intraday)) << wanted;
        ASSERT_EQ(intraday.minutes, kDemoDayPoints);
        TrendMinute last;
        // The trend minutes start after 432 bytes of trades, 18 records of 24 bytes, and take 36
        // bytes each, so this is the last minute of the day. It is copied out because the block is
        // a plain byte buffer.
        std::memcpy(&last, intraday.block.m_pData + 432 + 36 * (kDemoDayPoints - 1), sizeof last);
        EXPECT_EQ(last.price, days.back().close);
        // Holds because these markets store each minute's volume as the day's running total; a
        // Hong Kong trend, which stores each minute's own volume, would not end at the day's
        // volume.
        EXPECT_EQ(last.volume, recordVolume);
        if (instrument.isIndex) {
            // The close's counts are the day's rising and falling stocks.
            EXPECT_EQ(static_cast<DWORD>(last.rising), days.back().markWord);
            EXPECT_EQ(static_cast<DWORD>(last.falling), days.back().markValue);
        }
        // The newest trades lead the block; the tick file holds the day's trades.
        StockTick newest;
        // DemoWriteTradeDate copies the newest trades in time order, so the latest sits in the
        // last of the 18 places, at byte 24 x 17 = 408. Its volume is a running total too, hence
        // the comparison with the whole day.
        std::memcpy(&newest, intraday.block.m_pData + 24 * 17, sizeof newest);
        EXPECT_EQ(newest.volume, recordVolume);
        ByteBuffer items;
        ASSERT_TRUE(ReadTradeDateBlock(code, kFileTick, kKeyedBlockTicks, model.TradeDate(), items));
        EXPECT_EQ(items.m_nLength, static_cast<int>(sizeof(StockTick)) * kDemoDayPoints);
    }
}

TEST_F(DemoStoreWriterTest, ExRightsAndFinanceReadBackAndTheForwardSeriesHasNoGap) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    Forget();
    ReloadMarketTables();
    LoadExRightsFile("");
    DemoStoreAnswers store;
    int events = 0, bonuses = 0;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const int at = static_cast<int>(i);
        const DemoInstrument& instrument = model.Instruments()[i];
        // Matches what the writer stores: instruments not yet listed on the trade date are skipped
        // there, and ex-rights events go only to shares.
        if (instrument.cls != DemoClass::ExchangeStock || instrument.listedOn > model.TradeDate())
            continue;
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        const std::vector<ChuQuanData>& made = model.ExRights(at);
        const ExRightsList* stored = GetExRightsData(&code);
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(static_cast<size_t>(stored->GetSize()), made.size()) << instrument.code;
        for (size_t k = 0; k < made.size(); ++k) {
            const ChuQuanData read = *stored->GetAt(static_cast<INT_PTR>(k));
            const ChuQuanData& event = made[k];
            // The braces give the macros a copy of the field instead of a reference into the
            // record.
            EXPECT_EQ(LONG{read.date}, LONG{event.date});
            EXPECT_FLOAT_EQ(float{read.dividend}, float{event.dividend});
            EXPECT_FLOAT_EQ(float{read.bonus}, float{event.bonus});
            bonuses += event.bonus > 0;
        }
        events += static_cast<int>(made.size());
        // Adjusted forward, no ex-date leaves a gap beyond a day's limit (and the dividends taken off
        // earlier prices stretch their moves by a little).
        std::vector<StockDay> bars = DemoStoredBars(instrument, kPeriodDay);
        // Adjusts the bars in place, so from here on they no longer equal the model's raw days.
        // The returned count must match, or part of the series was left unadjusted.
        ASSERT_EQ(AdjustBarsForExRights(bars.data(), static_cast<int>(bars.size()), &code, 1),
                  static_cast<int>(bars.size()));
        for (size_t k = 1; k < bars.size(); ++k) {
            const double prev = bars[k - 1].close;
            // A stored close of 10000 allows a next high of up to 11100 and a low down to 8900. An
            // unadjusted issue that halved the price would show near 5000 and fail on the low.
            ASSERT_LE(bars[k].high, prev * 1.11) << instrument.code << " " << bars[k].date;
            ASSERT_GE(bars[k].low, prev * 0.89) << instrument.code << " " << bars[k].date;
        }
        // The financial file answers with the stock's capital.
        AskDataHead head{};
        // Asks with the type DemoFinanceAnswer was filed under, so the reply comes from the stored
        // answer of this instrument.
        head.type = 0x0802;
        head.code = code;
        const std::vector<std::string> answers =
            store.Answer(reinterpret_cast<const BYTE*>(&head), sizeof head);
        ASSERT_EQ(answers.size(), 1u) << instrument.code;
        // Twenty bytes precede the record: the answer head and the two SHORT values
        // DemoFinanceAnswer appends after it.
        ASSERT_EQ(answers[0].size(), 20u + sizeof(HisFinanceData));
        HisFinanceData record;
        std::memcpy(&record, answers[0].data() + 20, sizeof record);
        EXPECT_FLOAT_EQ(record.figures[8], static_cast<float>(instrument.shares) / 100.0f);
        // The current figures of "curfinance.fin" fit the price: earnings at 10 to 60 times, net
        // assets at 1 to 8 times below it.
        const HisFinanceData* current = FindFinanceData(&code);
        ASSERT_NE(current, nullptr) << instrument.code;
        // The filed answer and the finance table are both filled from DemoFinanceRecord, but saved
        // along separate paths. Equal bytes show that neither path altered the record.
        EXPECT_EQ(0, std::memcmp(current, &record, sizeof record)) << instrument.code;
        // Bar prices are whole thousandths, so a close of 12000 is 12.0; with earnings of 0.5 the
        // ratio checked below is 24. The bounds leave 0.01 on either side for rounding.
        const double price = model.DayBars(at).back().close / 1000.0;
        const double earnings = GetFinanceFieldValue(current, 11195);
        const double netAssets = GetFinanceFieldValue(current, 11196);
        EXPECT_NEAR(GetFinanceFieldValue(current, 11157), instrument.shares / 100.0, 1.0);
        ASSERT_GT(earnings, 0) << instrument.code;
        EXPECT_TRUE(price / earnings >= 9.99 && price / earnings <= 60.01) << instrument.code;
        EXPECT_TRUE(price / netAssets >= 0.99 && price / netAssets <= 8.01) << instrument.code;
    }
    // The loop above would pass without checking anything if the model made no events, so a
    // minimum of events and of bonus issues is required.
    EXPECT_GT(events, 100);
    EXPECT_GT(bonuses, 20);
}

TEST_F(DemoStoreWriterTest, QuarterlyReportsReadBackInDateOrderUpToTheTradeDate) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    int files = 0;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const DemoInstrument& instrument = model.Instruments()[i];
        std::vector<BYTE> bytes;
        // Quarterly reports are looked up by code alone, without the market. Indexes must have
        // none, since the writer installs reports only for classes with ex-rights.
        const bool found = LoadFinanceHistory(instrument.code.c_str(), bytes);
        if (instrument.isIndex) {
            EXPECT_FALSE(found) << instrument.code;
            continue;
        }
        if (!found)
            continue; // listed in the last quarter
        ++files;
        const auto* records = reinterpret_cast<const FinanceHistoryRecord*>(bytes.data());
        const size_t count = bytes.size() / sizeof(FinanceHistoryRecord);
        EXPECT_EQ(std::string(records[0].code, 6), instrument.code);
        EXPECT_GE(LONG{records[0].reportDate}, instrument.listedOn);
        // Strictly before the trade date: a report for a quarter still running, or ending on that
        // very day, would fail.
        EXPECT_LT(LONG{records[count - 1].reportDate}, model.TradeDate());
        for (size_t k = 0; k < count; ++k) {
            EXPECT_GT(float{records[k].values[0]}, 0.0f) << instrument.code;
            EXPECT_FLOAT_EQ(float{records[k].values[2]}, static_cast<float>(instrument.shares) / 100.0f);
            if (k > 0) {
                EXPECT_GT(LONG{records[k].reportDate}, LONG{records[k - 1].reportDate});
            }
        }
        if (instrument.listedOn == kDemoFirstDay) {
            // 2022 to 2026, the fourth quarter of 2026 not yet ended.
            EXPECT_EQ(count, 19u) << instrument.code;
        }
    }
    // Instruments without reports are passed over above, so this makes sure that the checks ran on
    // a large number of them.
    EXPECT_GT(files, 350);
}

TEST_F(DemoStoreWriterTest, TheTradeDatesOrderBookSnapshotsFollowItsTrades) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    const int at = model.Find(0x1101, "600000");
    ASSERT_GE(at, 0);
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    ByteBuffer items;
    ASSERT_TRUE(ReadTradeDateBlock(code, kFileTrendBso, kKeyedBlockDetail, model.TradeDate(), items));
    ASSERT_EQ(items.m_nLength, 96 * kDemoDayPoints);
    // Made again by the call the writer uses, which gives the same trades for the same model, so
    // snapshot k can be compared with trade k.
    const std::vector<StockTick> ticks = DemoDayTicks(model, at, model.DayBars(at).back());
    for (int k = 0; k < kDemoDayPoints; ++k) {
        SnapshotRecord snapshot;
        std::memcpy(&snapshot, items.m_pData + 96 * k, sizeof snapshot);
        const StockTick& tick = ticks[static_cast<size_t>(k)];
        ASSERT_EQ(snapshot.time, tick.minute);
        ASSERT_EQ(snapshot.price, tick.price);
        // These trades have not been through DemoRecordVolume and still count hands, while a
        // snapshot counts single shares: 25 here is 2500 there.
        ASSERT_EQ(snapshot.volume, tick.volume * 100);
        ASSERT_EQ(snapshot.previousClose, model.PreviousClose(at));
        // The five levels step strictly away from the traded price, bids downwards and asks
        // upwards, so no level repeats a price or crosses to the other side.
        for (int level = 0; level < 5; ++level) {
            ASSERT_LT(snapshot.bids[level].price, snapshot.price);
            ASSERT_GT(snapshot.asks[level].price, snapshot.price);
            ASSERT_GT(snapshot.bids[level].volume, 0u);
            if (level > 0) {
                ASSERT_LT(snapshot.bids[level].price, snapshot.bids[level - 1].price);
                ASSERT_GT(snapshot.asks[level].price, snapshot.asks[level - 1].price);
            }
        }
    }
    const CodeInfo index = MakeBlankPaddedCode(0x1101, "1A0001");
    // For an index the writer files minute points under another path instead of snapshots, so
    // nothing is found at the snapshot path.
    EXPECT_EQ(GetLocalFileSize(BuildLocalPath(&index, kFileTrendBso, kPathRead, CString(), nullptr)), 0u)
        << "an index has no order book";
}

TEST_F(DemoStoreWriterTest, AStampedStoreIsOpenedAndAnotherSeedOrDateIsNot) {
    const DemoModel model(7, 20261216);
    EXPECT_FALSE(IsDemoStoreCurrent(model)) << "an empty store has no stamp";
    ASSERT_TRUE(WriteDemoStore(model));
    EXPECT_TRUE(IsDemoStoreCurrent(model));
    // The stamp covers both the seed and the trade date, so changing either one alone is enough to
    // make the store count as another model's.
    EXPECT_FALSE(IsDemoStoreCurrent(DemoModel(8, 20261216)));
    EXPECT_FALSE(IsDemoStoreCurrent(DemoModel(7, 20261217)));
    // Drops the tables the writing left behind, so that OpenDemoStore has to fill them from the
    // files.
    Forget();
    ASSERT_TRUE(OpenDemoStore(model));
    const CodeInfo code = MakeBlankPaddedCode(0x1201, "000001");
    ASSERT_NE(FindFinanceData(&code), nullptr);
    EXPECT_EQ(20261216, static_cast<LONG>(FindBourseInfo(0x1200)->tradeDate));
    IntradayData intraday;
    // OpenDemoStore reloads the saved tables and applies no initialisation packet, which is why
    // the minutes written earlier are still there in full.
    ASSERT_TRUE(ReadIntradayData(code, &intraday)) << "opening keeps the trade date's minutes";
    EXPECT_EQ(intraday.minutes, kDemoDayPoints);
}

} // namespace
