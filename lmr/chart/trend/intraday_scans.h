#pragma once
// The walks over a day's series that the intraday figures scale by. Every walk covers [from, to)
// and skips minutes without a value (0x7FFFFFFF); record walks also skip minutes without a price.
#include "lmr/chart/trend/intraday_pane.h"

// The largest value from startMax up; the smallest from *min down when min is given.
int ScanSeriesRange(const int* values, int from, int to, int startMax, int* min);
// The largest absolute deviation of the record prices from the reference, from start up.
int ScanRecordsDeviation(const TrendMinuteRecord* records, int from, int to, int reference, int start);
// The same for an int series; while start is 0 and the walk finds nothing larger, the largest value
// minus the reference.
int ScanSeriesDeviation(const int* values, int from, int to, int reference, int start);
// The highest and lowest record price over [from, to), both 0 when no minute has a price.
void ScanRecordsHighLow(const TrendMinuteRecord* records, int from, int to, int* high, int* low);
