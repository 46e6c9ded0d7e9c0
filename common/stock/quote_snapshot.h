#pragma once
// The latest figures of one instrument as the formula data source hands them to the field functions.
// In memory only.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

struct RealtimeQuoteRecord {
    struct Level {
        // Price units.
        LONG price;
        // Shares.
        DWORD volume;
    };
    CodeInfo code;
    // Prices in price units.
    LONG prevClose;
    LONG open;
    LONG high;
    LONG low;
    LONG last;
    // Shares.
    DWORD totalVolume;
    float amount;
    Level bids[5];
    Level asks[5];
    // Shares per hand.
    LONG volumeUnit;
    // The five-day average volume in shares; the base of the volume ratio.
    DWORD referenceVolume;
    // Minutes elapsed in the trading day.
    SHORT lastTradeMinute;
    // The current hand volume.
    DWORD currentVolume;
    // Outer and inner volume.
    DWORD activeBuyVolume;
    DWORD activeSellVolume;
    // The current share capital (ten-thousand shares) and earnings per share.
    double circulatingCapital;
    double earningsPerShare;
    // Trading minutes of the day.
    LONG minutePointsPerDay;
};
