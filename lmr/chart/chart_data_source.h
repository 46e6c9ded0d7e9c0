#pragma once
// The formula engine's data source as the charts fill and drive it. The engine's header names its
// request head like the chart's own request record, so chart code reaches the source through these
// few calls instead of including it.
#include "platform/base/win_geometry.h"

#include <memory>

class CUODataSource;
struct StockDay;

struct BarSourceDeleter {
    void operator()(CUODataSource* source) const;
};
using BarSourcePtr = std::unique_ptr<CUODataSource, BarSourceDeleter>;

BarSourcePtr MakeBarSource();
// The bars become the source's series: volumes divided by the volume unit and prices by the price
// unit (formulas compute in whole units); units of 1 keep what is stored.
void LoadBarSource(CUODataSource* source, StockDay* bars, int count, int volumeUnit = 1, int priceUnit = 1,
                   short priceDecimals = 0);
// Tells the source the plot rectangle, the bars in view and the cursor bar of the figure that
// computes over it, for formula outputs that draw themselves.
void HandDrawContext(CUODataSource* source, const RECT& plot, int first, int end, int cursor);
