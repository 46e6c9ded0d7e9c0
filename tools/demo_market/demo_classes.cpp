#include "tools/demo_market/demo_classes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Shanghai, Shenzhen and the index futures trade 9:30-11:30 and 13:00-15:00.
const std::vector<TradingPeriod> kDemoExchangeSessions = {{570, 690}, {780, 900}};
// The commodity futures: 9:00-10:15, 10:30-11:30 and 13:30-15:00.
const std::vector<TradingPeriod> kDemoFuturesSessions = {{540, 615}, {630, 690}, {810, 900}};
// Hong Kong: 9:30-12:00 and 13:00-16:00.
const std::vector<TradingPeriod> kDemoHongKongSessions = {{570, 720}, {780, 960}};
// Foreign exchange and metals: one session from 8:00 to 23:00, within the calendar day.
const std::vector<TradingPeriod> kDemoForexSessions = {{480, 1380}};

} // namespace

const DemoClassTraits& DemoTraitsOf(DemoClass cls) {
    static const DemoClassTraits kStock{60, 100, 500, 10, true, &kDemoExchangeSessions};
    static const DemoClassTraits kIndex{60, 100, 500, 10, false, &kDemoExchangeSessions};
    static const DemoClassTraits kHongKong{45, 0, 500, 1, false, &kDemoHongKongSessions};
    static const DemoClassTraits kFuture{30, 50, 1000, 1, false, &kDemoFuturesSessions};
    static const DemoClassTraits kIndexFuture{30, 100, 1000, 2, false, &kDemoExchangeSessions};
    static const DemoClassTraits kForex{9, 0, 5000, 1, false, &kDemoForexSessions};
    switch (cls) {
    case DemoClass::ExchangeStock:
        return kStock;
    case DemoClass::HongKongStock:
    case DemoClass::HongKongIndex:
        return kHongKong;
    case DemoClass::Future:
        return kFuture;
    case DemoClass::IndexFuture:
        return kIndexFuture;
    case DemoClass::Forex:
        return kForex;
    default:
        return kIndex;
    }
}

LONG DemoNearestTick(DemoClass cls, LONG price) {
    const LONG tick = DemoTraitsOf(cls).tick;
    return tick > 1 ? (price + tick / 2) / tick * tick : price;
}

LONG DemoTickAtOrBelow(DemoClass cls, LONG price) {
    const LONG tick = DemoTraitsOf(cls).tick;
    return tick > 1 ? price / tick * tick : price;
}

LONG DemoTickAtOrAbove(DemoClass cls, LONG price) {
    const LONG tick = DemoTraitsOf(cls).tick;
    return tick > 1 ? (price + tick - 1) / tick * tick : price;
}

int DemoDayPointsOf(DemoClass cls) {
    int minutes = 0;
    for (const TradingPeriod& session : *DemoTraitsOf(cls).sessions)
        minutes += session.close - session.open;
    return minutes + 1;
}

int DemoPointClockOf(DemoClass cls, int point) {
    const std::vector<TradingPeriod>& sessions = *DemoTraitsOf(cls).sessions;
    // Point p > 0 is the minute that ends p trading minutes after the open.
    int before = 0;
    for (const TradingPeriod& session : sessions) {
        const int length = session.close - session.open;
        if (point <= before + length)
            return session.open + point - before;
        before += length;
    }
    return sessions.back().close;
}

int DemoPointAtClock(DemoClass cls, int minuteOfDay) {
    int point = 0;
    for (const TradingPeriod& session : *DemoTraitsOf(cls).sessions) {
        if (minuteOfDay <= session.open)
            break;
        point += std::min<int>(minuteOfDay, session.close) - session.open;
        if (minuteOfDay < session.close)
            break;
    }
    return point;
}

bool IsDemoIndexClass(DemoClass cls) {
    return cls == DemoClass::ExchangeIndex || cls == DemoClass::BlockIndex || cls == DemoClass::HongKongIndex;
}

bool IsDemoFutureClass(DemoClass cls) {
    return cls == DemoClass::Future || cls == DemoClass::IndexFuture;
}

bool IsDemoHongKongClass(DemoClass cls) {
    return cls == DemoClass::HongKongStock || cls == DemoClass::HongKongIndex;
}

bool DemoCountsHands(DemoClass cls) {
    switch (cls) {
    case DemoClass::HongKongStock:
    case DemoClass::HongKongIndex:
    case DemoClass::Future:
    case DemoClass::IndexFuture:
    case DemoClass::Forex:
        return false;
    default:
        return true;
    }
}

DWORD DemoRecordVolume(DemoClass cls, DWORD volume) {
    constexpr uint64_t kShares = 100;
    if (!DemoCountsHands(cls))
        return volume;
    return static_cast<DWORD>(std::min<uint64_t>(static_cast<uint64_t>(volume) * kShares, 0xFFFFFFFFu));
}
