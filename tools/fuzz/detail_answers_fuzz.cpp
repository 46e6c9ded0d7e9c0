// Reads the answers behind the detail lists and the order-book panel: tick answers (turned into
// per-trade ticks as stock and Hong Kong lists and gathered by price), pushed tick entries, index
// minute answers (every minute and every fifth), bar answers merged by date and the three snapshot
// layouts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lmr/grid/grid_tech_detail.h"
#include "lmr/grid/index_minute_details.h"
#include "lmr/grid/price_levels.h"
#include "lmr/grid/snapshot_records.h"
#include "lmr/grid/trend_detail_ticks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the given length, so reading past it is caught.
    const std::vector<BYTE> answer(data, data + size);
    const int length = static_cast<int>(answer.size());
    size_t seen = 0;
    std::vector<StockTick> ticks;
    if (ReadTickAnswer(answer.data(), length, ticks)) {
        CTrendDetailTicks stock;
        stock.SetVolumeUnit(100);
        stock.TakeAnswerTicks(ticks, 0x1100);
        CTrendDetailTicks hongKong;
        hongKong.TakeAnswerTicks(ticks, 0x2100);
        hongKong.AppendPushed(ticks.data(), static_cast<int>(ticks.size()));
        seen += stock.Ticks().size() + hongKong.Ticks().size();
        CPriceLevels levels;
        levels.AddTicks(ticks.data(), static_cast<int>(ticks.size()), false, 240);
        seen += levels.Levels().size();
    }
    if (ReadPushedTickEntry(answer.data(), length, 0, ticks))
        seen += ticks.size();
    std::vector<StockDay> bars;
    if (ReadBarAnswer(answer.data(), length, bars)) {
        std::vector<StockDay> stored = bars;
        MergeBarBatch(stored, bars);
        for (const StockDay& bar : stored)
            seen += static_cast<size_t>(FormatBarDate(bar.date).GetLength());
    }
    std::vector<IndexMinuteRecord> minutes;
    if (ReadIndexMinuteAnswer(answer.data(), length, minutes)) {
        for (bool fiveMinutes : {false, true}) {
            CIndexMinuteDetails list(fiveMinutes);
            list.TakeAnswer(minutes);
            seen += list.Records().size();
        }
    }
    DWORD day = 0;
    std::vector<SnapshotRecord> stockSnapshots;
    if (ReadStockSnapshotAnswer(answer.data(), length, stockSnapshots, day))
        seen += stockSnapshots.size();
    std::vector<HkSnapshotRecord> hongKongSnapshots;
    if (ReadHkSnapshotAnswer(answer.data(), length, hongKongSnapshots, day))
        for (const HkSnapshotRecord& record : hongKongSnapshots)
            seen += HkSnapshotToSnapshot(record, 0x2100, 1000, 0).minute;
    std::vector<FuturesSnapshotRecord> futuresSnapshots;
    if (ReadFuturesSnapshotAnswer(answer.data(), length, futuresSnapshots))
        seen += futuresSnapshots.size();
    return seen == static_cast<size_t>(-1) ? 1 : 0;
}
