#pragma once
// Bars from a CSV file: date, open, high, low, close, volume, amount per line. Dates are YYYYMMDD or
// YYYY-MM-DD, optionally followed by a time hh:mm, which makes the bars minute bars.
#include "common/formula/host_records.h"

#include <istream>
#include <string>
#include <vector>

struct CsvBars {
    std::vector<StockDay> bars;
    bool minuteBars = false;
};

// Reads every line; a first line that does not start with a digit is a header. False with the
// line number and reason in *error for a line that cannot be read.
bool ReadCsvBars(std::istream& in, CsvBars& out, std::string* error);
