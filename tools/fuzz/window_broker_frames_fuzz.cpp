// Bytes from another of our processes, as the window broker splits and reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/window/broker_records.h"
#include "platform/window/window_broker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte is taken as a setting, so an empty input has nothing to read.
    if (size == 0)
        return 0;
    std::string buffer(reinterpret_cast<const char*>(data + 1), size - 1);
    // The lowest bit of the first byte sets the flag; the rest is the stream.
    platform::TakeBrokerFrames(buffer, (data[0] & 1) != 0,
                               [](const platform::BrokerFrameHeader&, std::string body) {
                                   // The frame header is ignored and each body goes through both
                                   // readers, so either one also meets bodies meant for the other.
                                   platform::BrokerMessage message;
                                   platform::ReadBrokerMessage(body, &message, true);
                                   platform::BrokerFindRequest find;
                                   std::string className, title;
                                   platform::ReadBrokerFindRequest(body, &find, &className, &title);
                               });
    return 0;
}
