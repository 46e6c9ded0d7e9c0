#pragma once
// The intraday trend cache of a market: "<market word>.fen" in the per-user trend folder, one entry
// per instrument with its latest quote and a data block of the day's minutes.
#include "common/store/uo_base_file.h"

class CUOBourseInfo;

class CUOTrendFile : public CUOBaseFile {
public:
    CUOTrendFile() = default;
    // Takes the market's instrument map and opens the market's file.
    explicit CUOTrendFile(CUOBourseInfo* market);

    // As the constructor; 1 at once when the market's file is ready, else OpenFile's result.
    BOOL OpenForMarket(CUOBourseInfo* market, BOOL truncate);
    BOOL IsReady() const override;
    int GetUnitSize() const override { return 468; }

    // The trend file path of a market word (4352 gives "...FenshiDat\4352.fen").
    static CString PathForMarket(WORD market);
};
