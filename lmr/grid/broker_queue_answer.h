#pragma once
// The broker queue answer (0x0805): for each seat asked, the instruments in whose buy or sell queue
// the seat stands, with the queue's level count and entry count.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <functional>
#include <string>

constexpr WORD kBrokerQueueAskType = 0x0805;

struct BrokerQueueItem {
    CodeInfo code{};
    bool buy = false;
    int levels = 0;
    int entries = 0;
};

// Walks the answer's blocks by their own counts, never past the bytes given; visit gets each item
// with its block's 4-character seat. A count that runs past the end stops the walk there.
void ForEachBrokerQueueItem(const BYTE* answer, int length,
                            const std::function<void(const std::string& seat, const BrokerQueueItem& item)>& visit);
