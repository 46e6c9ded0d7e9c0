#pragma once
// The ticks behind the F1 tick list of one instrument: the day's tick answer turned into per-trade
// volumes, real-time records and pushed tick lists appended to it, and the texts a row shows.
#include "common/stock/intraday_records.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

constexpr WORD kTickAnswerType = 0x0601;

// The ticks of a tick answer (0x0601): the count at offset 16, the 24-byte ticks from offset 20.
// False, with ticks untouched, for a packet too short for its head or for the ticks it counts.
bool ReadTickAnswer(const BYTE* packet, int length, std::vector<StockTick>& ticks);

// The ticks of one instrument's entry of a pushed tick list, {code, 32-bit count, ticks}, starting
// offset bytes after the packet's 20-byte head. False, with ticks untouched, when the entry or the
// ticks it counts overrun the packet or it counts none.
bool ReadPushedTickEntry(const BYTE* packet, int length, int offset, std::vector<StockTick>& ticks);

// The direction marker of a trade at price after the trade previous: '-' at or below previous's
// bid, '+' at or above its ask, ' ' between or without a previous trade.
char GetTradeDirectionMarker(const StockTick* previous, LONG price);

// The time text of a tick: "HH:MM", or three blanks, a point and the second when the tick falls in
// lastShownMinute and its second is not 0. Hong Kong ticks whose type is not 'A' show their clock
// minute and the type character. False when the minute index lies outside the market's day.
bool FormatTickTime(const StockTick& tick, WORD market, int lastShownMinute, CString& text);

class CTrendDetailTicks {
public:
    // Divisor of the volume column; never below 1.
    void SetVolumeUnit(int unit) { volumeUnit = unit > 0 ? unit : 1; }
    int GetVolumeUnit() const { return volumeUnit; }
    DWORD GetLastTotalVolume() const { return lastTotalVolume; }

    // Replaces the stored ticks by those of an answer. Hong Kong answers are kept as sent (less
    // zero volumes, except in the market 0x2300); others have their cumulative volumes turned into
    // per-trade volumes, dropping a tick whose volume moved by less than one volume unit.
    void TakeAnswerTicks(const std::vector<StockTick>& answer, WORD market);
    // Appends the trade a real-time record reports when its day total moved on; tick carries the
    // minute, second, prices and open interest, totalVolume the record's day total. A futures
    // record before any total only sets the total. True when a tick was appended.
    bool AppendRealTime(StockTick tick, DWORD totalVolume, WORD market);
    // Appends pushed ticks in order, stopping at the first that goes back in time or repeats the
    // last stored price. Returns how many were appended.
    int AppendPushed(const StockTick* pushed, int count);

    void Clear() { ticks.clear(); }
    std::vector<StockTick>& Ticks() { return ticks; }
    const std::vector<StockTick>& Ticks() const { return ticks; }

private:
    std::vector<StockTick> ticks;
    int volumeUnit = 1;
    DWORD lastTotalVolume = 0;
};
