#pragma once
// The one road of requests to the servers: packets sorted by the channel of their server kind,
// automatic subscriptions added for the page's stocks, one container per channel, bursts coalesced
// for 150 ms.
#include "lmr/chart/framework/ask_records.h"

#include <vector>

struct StockUserInfo;

enum AskBatchFlags : DWORD {
    kAskNoPackageSubscriptions = 0x0100,
    kAskContainerFlagOne = 0x0200,
    kAskNoSubscriptions = 0x0800,
    kAskSendAtOnce = 0x1000,
    kAskKeepWaitingSameSerial = 0x2000,
};

inline constexpr unsigned kAskCoalesceMillis = 150;

// Takes over every accepted packet (its slot is emptied); answers 1. Containers go to the current
// main frame's SendPacket.
int SendAskBatch(BYTE serial, std::vector<AskPacket>& packets, const std::vector<StockUserInfo*>& stocks,
                 DWORD flags);

// Forgets the requests waiting for the coalescing delay and stops its timer: the main frame they
// would go to is closing.
void DropWaitingAskBatch();

// A switch of the process, set by the connection monitor.
void SetAskTimingWrapper(bool on);
bool GetAskTimingWrapper();

// The channel that serves a packet: -1 when it cannot be told.
int GetChannelOfAskPacket(const BYTE* packet, int length);
