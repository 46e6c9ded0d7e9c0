#pragma once
// The chip (moving-cost) distribution of one day of a day chart: the volume of the recent bars
// spread over each bar's price range, row by row of the plot, until one full turnover of the share
// capital is reached; drawn as horizontal bars in layers by the age of the chips, with a caption.
// One distribution exists at a time, for the whole process.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

class CDC;
class CGraphics;
class CUODataSource;
struct StockDay;

// Shared with the pane that asks for the distribution.
struct ChipState {
    BYTE valid = 0;
    // Bars used when the share capital is negative.
    LONG fallbackBars = 0;
    // The largest row of the total layer; at least 1.
    double maxValue = 1;
};

struct ChipResult {
    LONG date = 0;
    // Share of the chips at or below the day's close.
    float profitRatio = 0;
    float closeRow = 0;
    // Layer z = 1..10 of the form "火焰山" at z - 1.
    float farPercent[10] = {};
    // Layer z = 0..9 of the form "活跃度".
    float nearPercent[10] = {};
};

constexpr int kChipLayers = 11;
constexpr int kChipRows = 1000;

// The distribution for bar endIndex over the plot and value range of the coordinate system; the
// share capital comes from the source. 1 when computed (the state then is valid), else 0.
int ComputeChipDistribution(const CGraphics& coordinates, CUODataSource* source, const StockDay* bars,
                            int count, ChipState* state, int endIndex);
// Draws the last distribution into the plot and its caption into captionRect. 1 when drawn; 0 when
// the state is not valid or there is no source.
int DrawChipDistribution(const CGraphics& coordinates, CDC* dc, const ChipState* state,
                         const RECT* captionRect, CUODataSource* source);

// The caption's circulating-capital line for V hands: in 亿 above 10000, else in 万; "-" when missing.
CString CirculatingCapitalText(double hands);

// Empties the layers of the one distribution.
void ClearMoveCostBuffer();

const ChipResult& GetChipResult();
// Layer z's value at row r; 0 outside the layers.
double GetChipLayerValue(int z, int r);
// The process-wide state of the one distribution.
ChipState& SharedChipState();
