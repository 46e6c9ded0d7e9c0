#pragma once
// Test support of the intraday figures: a pane that answers their questions the way a trend pane
// would, a view that records the area each redraw asked for, and a seeded trading day of minutes.
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/intraday_figure.h"

#include "common/stock/stock_user_info.h"

#include <random>
#include <vector>

class TestTrendPane : public TrendParentPane {
public:
    // Minute i of the day is at 9:30 plus i minutes.
    static constexpr long kFirstMinute = 930 * 100;

    double* GetValuePerDivision() override { return &valuePerDivision; }
    BYTE* GetScaleMode() override { return &scaleMode; }
    int GetPriceMultiplier() const override { return 1; }
    int GetReference() const override { return reference; }
    BOOL GetMinuteTime(int index, long* time) const override {
        if (index < 0 || !hasData)
            return FALSE;
        *time = kFirstMinute + index;
        return TRUE;
    }
    BOOL HasData() const override { return hasData; }
    void GetTopTexts(std::vector<CToptextType>* items) override { *items = topTexts; }
    void MoveOverlays(const RECT& rect) override { overlayMoves.push_back(CRect(rect)); }
    DWORD GetPaneStyle() const override { return style; }
    StockUserInfo* GetStock() override { return &stock; }

    double valuePerDivision = 0;
    BYTE scaleMode = 0;
    int reference = 0;
    BOOL hasData = TRUE;
    DWORD style = 0;
    StockUserInfo stock;
    std::vector<CToptextType> topTexts;
    std::vector<CRect> overlayMoves;
};

// Records, for every redraw request of an intraday figure, the area the figure dirtied.
class DirtyRecordingView : public CUOView {
public:
    void RedrawObject(CUOBase* object) override {
        auto* figure = dynamic_cast<CIntradayFigure*>(object);
        redrawn.push_back(figure != nullptr ? figure->GetDirtyRect() : CRect());
    }

    std::vector<CRect> redrawn;
};

// A day of 241 minutes around a previous close: prices, a running average, volumes and the volume
// ratio, all from a fixed seed.
struct SeededDay {
    static constexpr int kSlots = 241;

    explicit SeededDay(int previousClose, unsigned seed = 7) : prevClose(previousClose) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> step(-12, 12);
        std::uniform_int_distribution<int> lots(100, 5000);
        int price = previousClose;
        long long turnover = 0;
        long long shares = 0;
        for (int i = 0; i < kSlots; ++i) {
            price += step(random);
            const int volume = lots(random);
            turnover += static_cast<long long>(price) * volume;
            shares += volume;
            records.push_back(TrendMinuteRecord{price, volume, 0});
            volumes.push_back(volume);
            average.push_back(static_cast<int>(turnover / shares));
            ratio.push_back(80 + static_cast<int>(i % 60));
        }
    }

    // The packed records are not aligned: their fields are read by value.
    int PriceAt(int i) const { return records[static_cast<size_t>(i)].price; }
    int High(int count) const {
        int high = 0;
        for (int i = 0; i < count; ++i)
            high = std::max(high, PriceAt(i));
        return high;
    }
    int Low(int count) const {
        int low = 0x7FFFFFFF;
        for (int i = 0; i < count; ++i)
            low = std::min(low, PriceAt(i));
        return low;
    }

    int prevClose;
    std::vector<TrendMinuteRecord> records;
    std::vector<int> volumes;
    std::vector<int> average;
    std::vector<int> ratio;
};

// A pack over the given series, as a pane builds it on its stack.
struct PackOf {
    PackOf(int count, int firstChanged, int reference, std::vector<void*> seriesList, int high = 0, int low = 0)
        : series(std::move(seriesList)) {
        pack.count = count;
        pack.firstChanged = firstChanged;
        pack.reference = reference;
        pack.dayHigh = high;
        pack.dayLow = low;
        pack.seriesCount = static_cast<int>(series.size());
        pack.series = series.data();
    }
    const TrendDataPack* operator->() const { return &pack; }
    const TrendDataPack* get() const { return &pack; }

    std::vector<void*> series;
    TrendDataPack pack;
};
