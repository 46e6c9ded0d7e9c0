#pragma once
// What the K-line pane hands on for the bar under its cross cursor: the bar's values for the detail
// box and the page, and the notice the page passes to its linked views.
#include "platform/base/win_types.h"

class OverlayStockData;

struct CursorBarRecord {
    // The bar's date key (YYYYMMDD, or the minute form).
    DWORD date = 0;
    LONG open = 0;
    LONG high = 0;
    LONG low = 0;
    LONG close = 0;
    LONG amount = 0;
    // Divided by the pane's volume unit.
    DWORD volume = 0;
    // The bar's price-like field (the settlement of futures, the net value of funds).
    LONG priceLike = 0;
    // 0 for the first bar.
    LONG previousClose = 0;
    LONG reserved = 0;
};
static_assert(sizeof(CursorBarRecord) == 40);

// Only in memory: the holder, pane and record are native pointers, so the notice has its own size
// rather than the 68 bytes of its 32-bit form; the fields keep their order.
struct CursorEvent {
    int kind = 0;
    OverlayStockData* holder = nullptr;
    int index = -1;
    int reserved = 0;
    void* pane = nullptr;
    const CursorBarRecord* bar = nullptr;
};

#pragma pack(push, 1)
// The point record a page asks a chart pane for: the instrument, the value of the cursor's value
// label and the bar under the point. The first four bytes are the asker's.
struct ChartPointRecord {
    BYTE asker[4];
    BYTE code[8];
    char name[16];
    char abbreviation[16];
    LONG previousClose;
    DWORD averageVolume;
    float value;
    BYTE bar[40];
    int period;
};
#pragma pack(pop)
static_assert(sizeof(ChartPointRecord) == 100);

struct StockUserInfo;

// The request for the minute chart of a day that Space hands the page. Only in memory, with native
// pointers; the fields keep their order, the size is not the 36 bytes of the 32-bit form.
struct MinuteChartRequest {
    int kind = 0;
    DWORD date = 0;
    DWORD reserved = 0;
    int* cursorIndex = nullptr;
    StockUserInfo* stock = nullptr;
};

// The detail-report request of F1 and F2, likewise only in memory.
struct DetailReportRequest {
    int kind = 0;
    int reserved = 0;
    const void* bars = nullptr;
    const int* barCount = nullptr;
    StockUserInfo* stock = nullptr;
};
