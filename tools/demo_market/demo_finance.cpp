#include "tools/demo_market/demo_finance.h"

#include "tools/demo_market/demo_random.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kDemoDrawFinance = 201;
// The figures of the current record by field id (elements of the 40-value record, one past figures).
constexpr int kDemoTotalCapitalAt = 11151 - 11149;
constexpr int kDemoCirculatingAt = 11157 - 11149;
constexpr int kDemoEarningsAt = 11195 - 11161;
constexpr int kDemoNetAssetsAt = 11196 - 11161;

// The close of the last bar on or before the date; the first price before any bar.
double DemoCloseOn(const DemoModel& model, int instrument, LONG date) {
    LONG close = model.Instruments()[static_cast<size_t>(instrument)].firstPrice;
    for (const StockDay& bar : model.DayBars(instrument)) {
        if (static_cast<LONG>(bar.date) > date)
            break;
        close = bar.close;
    }
    return close / 1000.0;
}

// A year's earnings per share: the price at the date over the year's price-earnings ratio (10 to 60).
double DemoEarnings(const DemoModel& model, int instrument, LONG date) {
    const uint64_t draw = DemoDraw({model.Seed(), kDemoDrawFinance, static_cast<uint64_t>(instrument),
                                    static_cast<uint64_t>(date / 10000)});
    return DemoCloseOn(model, instrument, date) / static_cast<double>(DemoDrawBetween(draw, 10, 60));
}

// Net assets per share: the price over the stock's price-to-book ratio (1.0 to 8.0).
double DemoNetAssets(const DemoModel& model, int instrument, LONG date) {
    const uint64_t draw = DemoDraw({model.Seed(), kDemoDrawFinance, static_cast<uint64_t>(instrument)});
    return DemoCloseOn(model, instrument, date) / (static_cast<double>(DemoDrawBetween(draw, 10, 80)) / 10.0);
}

// Hands of 100 shares in ten-thousand shares.
float DemoCapital(const DemoInstrument& stock) {
    return static_cast<float>(stock.shares) / 100.0f;
}

} // namespace

HisFinanceData DemoFinanceRecord(const DemoModel& model, int instrument) {
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(instrument)];
    HisFinanceData record{};
    record.valid = 1;
    record.figures[kDemoTotalCapitalAt] = DemoCapital(stock);
    record.figures[kDemoCirculatingAt] = DemoCapital(stock);
    record.figures[kDemoEarningsAt] = static_cast<float>(DemoEarnings(model, instrument, model.TradeDate()));
    record.figures[kDemoNetAssetsAt] =
        static_cast<float>(DemoNetAssets(model, instrument, model.TradeDate()));
    return record;
}

std::vector<FinanceHistoryRecord> DemoFinanceReports(const DemoModel& model, int instrument) {
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(instrument)];
    std::vector<FinanceHistoryRecord> reports;
    for (LONG year = kDemoFirstDay / 10000; year <= model.TradeDate() / 10000; ++year) {
        const LONG quarterEnds[] = {331, 630, 930, 1231};
        for (int quarter = 1; quarter <= 4; ++quarter) {
            const LONG date = year * 10000 + quarterEnds[quarter - 1];
            if (date >= model.TradeDate())
                return reports;
            if (date < stock.listedOn)
                continue;
            FinanceHistoryRecord record{};
            std::memcpy(record.code, stock.code.data(), std::min(stock.code.size(), sizeof record.code));
            record.reportDate = date;
            record.revision = date;
            record.values[0] = static_cast<float>(DemoEarnings(model, instrument, date) * quarter / 4.0);
            record.values[1] = static_cast<float>(DemoNetAssets(model, instrument, date));
            record.values[2] = DemoCapital(stock);
            record.values[3] = DemoCapital(stock);
            reports.push_back(record);
        }
    }
    return reports;
}
