#pragma once
// The grid a multi-chart command lays out: the ranking grids of contract selection are always 3 × 3;
// the instrument and period grids take "rows*columns" from their option of the global settings.
#include "platform/base/cstring.h"

struct MultiChartGrid {
    int rows = 0;
    int columns = 0;
    // 256 ranking grids, 512 several instruments, 2048 several periods; 0 for a command with no grid.
    int kind = 0;
};

inline constexpr int kMultiChartRankingKind = 256;
inline constexpr int kMultiChartStocksKind = 512;
inline constexpr int kMultiChartPeriodsKind = 2048;
// The most rows or columns a grid holds; counts from an option or a page file are kept within it.
inline constexpr int kMultiChartMaxCount = 8;

// The grid of the command for the option's text; option null when the option does not exist.
MultiChartGrid MultiChartGridFor(int command, const CString* option);
// The grid kind of a command; 0 for a command that lays out no grid.
int MultiChartKindOf(int command);
// The grid of the command as the global settings' option gives it.
MultiChartGrid MultiChartGridFromSettings(int command);
