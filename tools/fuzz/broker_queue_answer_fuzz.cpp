// Walks a broker queue answer (0x0805) as the broker dialog does, item by item.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lmr/grid/broker_queue_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the given length, so reading past it is caught.
    const std::vector<BYTE> answer(data, data + size);
    int total = 0;
    ForEachBrokerQueueItem(answer.data(), static_cast<int>(answer.size()),
                           [&](const std::string& seat, const BrokerQueueItem& item) {
                               total += static_cast<int>(seat.size()) + item.levels + item.entries;
                           });
    return total == -1 ? 1 : 0;
}
