#pragma once
// The K-line request: a 20-byte body the pane keeps as its template between requests, and the
// 44-byte request record that carries it to the servers.
#include "lmr/chart/framework/ask_records.h"

#include "common/stock/code_info.h"

#pragma pack(push, 1)
struct KLineAskBody {
    // Server bars per displayed bar.
    WORD multiplier;
    // Bars already received for the current stock and period.
    WORD heldCount;
    // First requested bar counted back from the newest; -1: the server has no older bars.
    LONG startOffset;
    WORD barCount;
    // 0x10 day, 0x30 five-minute, 0xC0 minute, 0xE0 second.
    WORD serverPeriod;
    CodeInfo code;
};

struct KLineAsk {
    AskDataHead head;
    KLineAskBody body;
    DWORD reserved;
};
#pragma pack(pop)
static_assert(sizeof(KLineAskBody) == 20);
static_assert(sizeof(KLineAsk) == 44);

inline constexpr WORD kKLineAskType = 0x0E07;
inline constexpr WORD kKLineAskCodeSlots = 3;
inline constexpr WORD kKLineAskOption = 0x00C0;
