// Reads a quote answer (0x0A01) and a pushed quote (0x0E06) as the tree quote display does, copying
// what it would keep of each entry.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lmr/grid/tree_quote_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the given length, so reading past it is caught.
    const std::vector<BYTE> packet(data, data + size);
    BYTE kept[kTreeQuoteBodyMax] = {};
    int total = 0;
    total += ForEachTreeQuoteEntry(packet.data(), static_cast<int>(packet.size()),
                                      [&](const CodeInfo& code, const BYTE* body, int bodySize) {
                                          std::memcpy(kept, body, static_cast<size_t>(bodySize));
                                          total += code.market;
                                      });
    CodeInfo code{};
    const BYTE* body = nullptr;
    if (ReadTreeQuotePush(packet.data(), static_cast<int>(packet.size()), &code, &body))
        std::memcpy(kept, body, kTreeQuotePushBody);
    return kept[0] == 1 && total == -1 ? 1 : 0;
}
