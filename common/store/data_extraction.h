#pragma once
// Turns raw bars of a base period (day, five-minute or one-minute) into bars of a longer period: n
// days, weeks, months, or n-minute bars that follow the market's trading periods, optionally after
// adjusting day bars for ex-rights. One object per thread; its results stay valid until the next
// conversion into the same list.
#include "common/stock/bar_records.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"

#include <vector>

// Base period codes of a bar request.
constexpr SHORT kBasePeriodDay = 16;
constexpr SHORT kBasePeriodMinute5 = 48;
constexpr SHORT kBasePeriodMinute1 = 192;
// A base period that is never converted.
constexpr SHORT kBasePeriodOther = 224;

class CDataExtraction : public CObject {
public:
    // A bar list of the object: the bars and how many of them are in use.
    struct BarList {
        std::vector<StockDay> bars;
        int count = 0;
    };

    // The selected list (0 to 2) holding the converted bars; null without bars or request, for
    // another list index, for base period 224, and when nothing is to be converted and copy is not 1
    // (the caller then keeps its own bars). rightsMode adjusts day bars in place first.
    BarList* ConvertBars(StockDay* bars, int count, const BarRequestBody* request, int listIndex,
                         int rightsMode, int copy);

private:
    // Bars of the group that starts at first.
    int GroupSize(const StockDay* bars, int first, int count, const BarRequestBody& request) const;
    void Combine(const StockDay* group, int n);

    int m_consumed = 0;
    const StockDay* m_lastBar = nullptr;
    BarList m_lists[3];
    StockDay m_combined{};
};
