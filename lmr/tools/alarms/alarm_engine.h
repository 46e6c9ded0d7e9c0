#pragma once
// The alarm engine: one evaluation record per record of the alarm stock list, each with its own copy
// of the record, and the walk of a pushed real-time packet (0x0A03) against them. Thresholds are
// strict: a price equal to a break price, or a change equal to a percentage, does not fire. A record
// that fires is disarmed in its copy at once; further items of the same instrument in the same
// packet still fire.
#include "lmr/tools/alarms/alarm_stocks.h"

#include "platform/base/cstring.h"

#include <functional>
#include <memory>
#include <vector>

struct CHQAlarmSysCon {
    std::unique_ptr<HqAlarmStockPriData> stock;
    // The signed change of the last quote evaluated, as "+1.23%".
    CString changeText;
};
using AlarmConditionList = std::vector<std::unique_ptr<CHQAlarmSysCon>>;

// One alarm that fired.
struct HqAlarmData {
    CodeInfo code{};
    // Seconds since 1970.
    int time = 0;
    double price = 0;
    // The current trade's volume in hands.
    int volume = 0;
    CString reason;
};
using AlarmMessageList = std::vector<std::unique_ptr<HqAlarmData>>;

inline constexpr WORD kAlarmQuotesType = 0x0A03;

// A fresh copy of every record of the stock list, in its order.
void RebuildConditions(AlarmConditionList& conditions, const AlarmStockList& stocks);
// The armed byte of every copy back into the stock record of the same index.
void SyncArmedFlags(const AlarmConditionList& conditions, AlarmStockList& stocks);

// Walks the packet's items against the record; each item that fires appends its message and is
// told to fired (which saves the disarmed state). 1 when any item fired, else 0.
int EvaluateAlarmPacket(CHQAlarmSysCon& record, const BYTE* packet, int length, int now,
                        AlarmMessageList& messages, const std::function<void()>& fired);
// One item: its code must be the record's; fills message when it fires. The copy's last volume
// becomes the quote's total volume either way.
bool EvaluateAlarmItem(CHQAlarmSysCon& record, const BYTE* item, int body, int now, HqAlarmData* message);

void UpdateChangeText(CHQAlarmSysCon& record, const BYTE* item, int body);
// Appends the crossed threshold's label to reason ("|" between two); true when one was crossed.
bool TestAlarmThresholds(const CHQAlarmSysCon& record, const BYTE* item, int body, CString* reason);

// Shares per trading unit: 100 for foreign exchange or a quote without its own.
int AlarmHandSize(const BYTE* item, int body);
int GetItemHands(const BYTE* item, int body);
