// Answers of an HTTP proxy or tunnel, arriving in as many reads as the input chooses: the first
// byte gives the number of reads, the next ones their lengths. A cut beyond the limits ends the
// connection, as the session does; nothing handed over may exceed what arrived.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "recv/http_response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const size_t reads = 1 + data[0] % 8;
    if (size < 1 + reads)
        return 0;
    const uint8_t* lengths = data + 1;
    const uint8_t* stream = data + 1 + reads;
    size_t left = size - 1 - reads;
    size_t handedOver = 0;
    HttpResponseCutter cutter;
    auto onBody = [&](const std::string& body) {
        handedOver += body.size();
        return true;
    };
    for (size_t i = 0; i < reads && left > 0; ++i) {
        const size_t length = i + 1 == reads ? left : std::min<size_t>(left, 1 + lengths[i] * 16);
        if (cutter.Feed(stream, length, onBody) == HttpResponseCutter::Result::BeyondLimits)
            break;
        stream += length;
        left -= length;
    }
    if (handedOver > size)
        std::abort();
    return 0;
}
