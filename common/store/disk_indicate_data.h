#pragma once
// Bar lists that follow the arriving quotes: per stock, the latest quote and one bar list per
// requested period, filed once with the bars the server sent and from then on extended or updated
// by every quote of the stock. The store keeps seven such collections, chosen by a kind number.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

constexpr int kIndicateSnapshotSize = 288;
constexpr int kIndicateRealTimeSize = 112;
constexpr int kIndicateSupplementarySize = 24;

// One bar list and what the updates remember between quotes.
struct RetDiskDataEx {
    std::vector<StockDay> bars;
    BarRequestBody body{};
    // The cumulative volume and amount of the quote of the last update (0 before the first).
    DWORD lastVolume = 0;
    float lastAmount = 0;
    int priceUnit = 1;
    time_t lastUpdate = 0;
};

class IndicateDataItem {
public:
    // Supplementary record (24 bytes), then the real-time record (112 bytes), the rest zero.
    BYTE snapshot[kIndicateSnapshotSize] = {};

    // Files a copy of the bars under the body's period: 1 for a new list, 0 when the list of that
    // period was replaced or the period has no key.
    int AddBarList(const BarRequestBody& body, const StockDay* bars, int count);
    RetDiskDataEx* FindBarList(const BarRequestBody& body);
    // Keeps the quote and lets every bar list follow it; 1.
    int UpdateFromQuote(const BYTE* realTime, const BYTE* supplementary);
    // As UpdateFromQuote, for the lists not updated after the quote's own time.
    int UpdateFromQuoteUpTo(const BYTE* realTime, const BYTE* supplementary);

private:
    int Update(const BYTE* realTime, const BYTE* supplementary, bool upToQuoteTime);

    std::map<std::string, std::unique_ptr<RetDiskDataEx>> m_lists;
};

class CDiskIndicateData {
public:
    virtual ~CDiskIndicateData() = default;

    // Finds or creates the stock's item and files the bars there (AddBarList's result).
    int FileBarList(const CodeInfo& code, const BarRequestBody& body, const StockDay* bars, int count);
    // The list of the body's stock and period, or null; creates nothing.
    RetDiskDataEx* FindBarList(const BarRequestBody& body);
    // The stock's item, created when missing and asked for.
    IndicateDataItem* FindItem(const CodeInfo* code, BOOL create);

private:
    std::map<std::string, std::unique_ptr<IndicateDataItem>> m_items;
};

// Kinds 1 to 6 each have their own collection; every other kind shares a seventh.
CDiskIndicateData* GetDiskIndicateData(int kind);

// "%hx,%i" of base period and multiplier for day, five-minute, one-minute and seconds bars; empty
// for any other base period.
std::string IndicatePeriodKey(const BarRequestBody& body);

// Lets one bar list follow a quote: appends a bar when the quote starts a new period, else updates
// the last one. Quotes without a price or a volume change nothing.
void UpdateBars(RetDiskDataEx& list, const BYTE* realTime, const BYTE* supplementary);
