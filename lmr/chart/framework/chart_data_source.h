#pragma once
// The formula engine's data source as the charts fill and drive it. The engine's header names its
// request head like the chart's own request record, so chart code reaches the source through these
// few calls instead of including it.
#include "platform/base/win_geometry.h"

#include <memory>

#include "common/stock/code_info.h"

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

// Extra data of a detail answer (kinds 103 to 105) offered to the source; non-zero when the source
// took it. The formula source keeps no extra data: it takes nothing.
int TakeExtraData(CUODataSource* source, int kind, const BYTE* data, int length);

// The instrument and period the source's formulas evaluate: what period functions and other-period
// imports go by.
void AimBarSource(CUODataSource* source, const CodeInfo& code, int periodType);

// The source of another period of an instrument that a formula imports from, once a formula asked
// for one; null before.
CUODataSource* ReferenceSourceOf(CUODataSource* source);
// The instrument and the period type the reference source serves.
CodeInfo ReferenceCode(CUODataSource* reference);
int ReferencePeriodType(CUODataSource* reference);
