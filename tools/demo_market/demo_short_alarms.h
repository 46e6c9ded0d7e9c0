#pragma once
// The short-term alarms of the demo (answer 0x0A0C): events of the shares' trading, each an
// instrument, an event flag, the time, the price in thousandths and a value. The answer to the
// alarm list's request lists the trade date's events, drawn from the day paths (rockets and dives,
// large trades, sealed limits), of the kinds asked for, newest last; the walk's steps bring new
// ones that the server pushes.
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

constexpr WORD kDemoShortAlarmType = 0x0A0C;

// Event flags.
constexpr DWORD kDemoEventLargeTrade = 0x40;
constexpr DWORD kDemoEventLimitUp = 0x80;
constexpr DWORD kDemoEventLimitDown = 0x100;
constexpr DWORD kDemoEventDive = 0x800;
constexpr DWORD kDemoEventRocket = 0x1000;

#pragma pack(push, 1)
struct DemoShortAlarm {
    CodeInfo code;
    DWORD flags;
    // Seconds since 1970.
    LONG time;
    // Thousandths of the currency.
    LONG price;
    float value;
};
#pragma pack(pop)
static_assert(sizeof(DemoShortAlarm) == 24);

// The trade date's events of the shares, in time order.
std::vector<DemoShortAlarm> DemoDayAlarms(const DemoModel& model);
// The events of the walk's latest step, stamped with the given time: a share that moved two price
// steps or more at once, or reached a limit.
std::vector<DemoShortAlarm> DemoStepAlarms(const DemoModel& model, const DemoLiveWalk& walk,
                                           const std::vector<int>& moved, LONG time);

// The answer head, the entry count (16 bits) at 16 and the entries from 20.
std::string DemoShortAlarmAnswer(const BYTE* request, const std::vector<DemoShortAlarm>& alarms);
// The answer to the alarm list's request (its event mask at 24, 0 for every kind, and the most
// events at 32): the day's events of those kinds, the newest ones when there are more.
std::string DemoDayAlarmAnswer(const DemoModel& model, const BYTE* request, size_t length);
// The request's event mask, 0 for every kind; for the pushes a connection asked for.
DWORD DemoAlarmMask(const BYTE* request, size_t length);
