// Feeds an arbitrary answer to a page's request to the reader of its file entries, over exactly the
// answer's bytes, and touches every byte each entry says it holds.
#include "lmr/info/web/page_reply_entries.h"

#include <cstdint>
#include <vector>

namespace {
volatile unsigned g_sink;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<BYTE> packet(data, data + size);
    const std::optional<PageReplyFiles> files = ReadPageReplyFiles(packet.data(), packet.size());
    if (!files)
        return 0;
    unsigned sum = static_cast<unsigned>(files->kind);
    for (const PageReplyEntry& entry : files->entries) {
        sum += static_cast<unsigned>(entry.name.GetLength());
        for (size_t i = 0; i < entry.length; ++i)
            sum += entry.data[i];
    }
    g_sink = sum;
    return 0;
}
