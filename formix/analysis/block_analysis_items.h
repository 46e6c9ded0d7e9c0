#pragma once
// The columns of the block analysis: two fixed ones ("板块名", "股票数") and the user's items, each a
// formula with a statistics method and a display format, kept in "blockanalyse.def".
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <string_view>
#include <vector>

// Statistics methods of an item.
constexpr int kItemMean = 0;
constexpr int kItemWeightedMean = 1;
constexpr int kItemSum = 2;

constexpr int kItemColumnWidth = 70;
// The columns before the first item.
constexpr int kFixedColumns = 2;

struct ListColHandName {
    CString name;
    CString formula;
    int method = kItemMean;
    int format = 0;
    int width = kItemColumnWidth;
};

// The two fixed columns.
std::vector<ListColHandName> FixedBlockColumns();

// An item's value as its display format shows it.
CString FormatItemValue(int format, double value);

// The item lines of the file appended to the columns; lines before the first bracketed name are
// ignored.
void ParseItemFile(std::string_view text, std::vector<ListColHandName>& columns);
// The file's text for the item columns (empty without items).
CString ItemFileText(const std::vector<ListColHandName>& columns);

CString BlockItemFilePath();
// A missing file leaves the columns as they are.
void LoadItemFile(LPCSTR path, std::vector<ListColHandName>& columns);
// Written beside the file and renamed over it; FALSE when that failed (the old file stays).
BOOL SaveItemFile(LPCSTR path, const std::vector<ListColHandName>& columns);
