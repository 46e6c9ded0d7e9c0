#pragma once
// The companies of the program's linked A/B/H analysis as its window reads them from the line file,
// and the columns a new window starts with.
#include "common/config/unite_column_file.h"

#include <vector>

struct StockUserInfo;

// One company: its A, B and H share, each null when it has none; the records are the stock tables'.
class CUniteLineData {
public:
    enum Share { kA, kB, kH, kShares };
    // Reads the company of the section; 1 when at least one share has both a type and a code, else 0
    // (after the message box when the file does not exist).
    int Load(LPCSTR path, LPCSTR section);
    StockUserInfo* share[kShares] = {};
};

// The share a column id belongs to, or kShares for a column of the company.
CUniteLineData::Share UniteShareOfColumn(WORD id);
// The columns a new window starts with.
std::vector<UniteColData> BuiltInUniteColumns();
