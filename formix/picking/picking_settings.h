#pragma once
// The picking windows' choices kept in the library's profile "Formix.INI", section
// "选股-时间-股票范围-选项": the range dialog writes the dates, the range and the options word; the
// condition picking window reads them with its timing and result folder.
#include "common/formula/stock_area.h"

#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CTime;

using StockAreaList = CArray<StockArea*, StockArea*>;

constexpr char kPickingSection[] = "选股-时间-股票范围-选项";
constexpr LONG kShanghaiAShares = 0x1101;
constexpr LONG kShenzhenAShares = 0x1201;

// "Formix.INI" in the settings folder.
CString PickingProfilePath();

struct PickingSettings {
    int pickInterval = 60000;
    int cycleInterval = 300000;
    CString resultFolder;
    // YYYYMMDD; 0 when the profile holds no date pair.
    LONG startDate = 0;
    LONG endDate = 0;
    WORD options = 64;
};

// Reads the section; the range entries read are appended (owned by the list), and an empty range
// gets the two A-share markets.
PickingSettings ReadPickingSettings(StockAreaList& range);
// "时间" and "选项" (when there is a request to take them from) and "股票范围".
void WritePickingDates(LONG startDate, LONG endDate, WORD options);
void WritePickingRange(const StockAreaList& range);

// YYYYMMDD of a local time, and of the current local day.
LONG DateNumberOf(const CTime& time);
LONG TodayAsNumber();

// The names of the entries joined by ",".
CString JoinAreaNames(const StockAreaList& range);
// Frees the entries and empties the list.
void FreeStockAreas(StockAreaList& range);
// Copies of the entries appended.
void CopyStockAreas(const StockAreaList& from, StockAreaList& into);
