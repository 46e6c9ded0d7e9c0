#pragma once
// The code-table file of a market: "<market word>.int" in the InitDat folder (GetCodeTablePath), the
// descriptor's header and every instrument record, so that the markets are known before the server describes
// them again.
#include "platform/base/win_types.h"

class CUOBourseInfo;

constexpr LONG kCodeTableVersion = 1000;
constexpr int kCodeTableHeadSize = 4 + 6272 + 4;
constexpr int kCodeTableRecordSize = 100;
constexpr int kCodeTableBlockRecordSize = 132;

// 1 when the file holds the header and every record; 0 for a null descriptor, a file that cannot be
// created, or a descriptor without records (the file then holds a count of 0).
int SaveBourseCodeTable(CUOBourseInfo* bourse);
int SaveBourseCodeTableOfMarket(WORD market);
// 1 when the file's header was taken over. A wrong version empties the file; a stock count that
// does not fit the file's length, or a kind count outside 0..60, loads nothing and leaves the file.
int LoadBourseCodeTable(CUOBourseInfo* bourse);
// Loads every "*.int" of the folder (the InitDat folder when empty), creating descriptors for cached
// markets that are not registered. Always 0.
int ReadStockByFile(LPCSTR folder);
