#pragma once
// The latest financial figures and the ex-rights events of an instrument as the program keeps them
// in memory, from "curfinance.fin" and "default.PWR".
#include "platform/base/win_types.h"

#pragma pack(push, 1)
// One ex-rights event.
struct ChuQuanData {
    // 1 for an ex-rights event.
    BYTE kind;
    // YYYYMMDD.
    LONG date;
    // 1 + bonus + rightsRatio, or 1 when that sum is 0.
    float ratio;
    // rightsPrice * rightsRatio - dividend.
    float offset;
    // Bonus shares per share.
    float bonus;
    // Rights shares per share.
    float rightsRatio;
    float rightsPrice;
    // Cash dividend per share.
    float dividend;
};

// The latest financial figures of an instrument: a word that is 1 when the record holds data, the
// 8 bytes the file carries with the record (figures 0 and 1), then the 37 values (figures 2 to 38).
// Seen as 40 32-bit values, elements 3 to 39 are the 37 values.
struct HisFinanceData {
    LONG valid;
    float figures[39];
};
#pragma pack(pop)
static_assert(sizeof(ChuQuanData) == 29);
static_assert(sizeof(HisFinanceData) == 160);

// Works out the divisor and the addend of an event from its bonus, rights and dividend.
inline void ComputeExRightsTerms(ChuQuanData& e) {
    const float sum = 1 + e.bonus + e.rightsRatio;
    e.ratio = sum == 0 ? 1 : sum;
    e.offset = e.rightsPrice * e.rightsRatio - e.dividend;
}
