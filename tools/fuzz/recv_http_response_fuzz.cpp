// Answers of an HTTP proxy or tunnel, split into two reads at a point the input chooses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "recv/http_response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    HttpResponseCutter cutter;
    size_t split = size > 1 ? data[0] % (size - 1) : 0;
    auto keepGoing = [](const std::string&) { return true; };
    if (cutter.Feed(data + 1, split, keepGoing) == HttpResponseCutter::Result::Cut)
        (void)cutter.Feed(data + 1 + split, size - 1 - split, keepGoing);
    return 0;
}
