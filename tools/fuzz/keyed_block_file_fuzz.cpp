// Opens arbitrary bytes as a keyed block file of each kind and reads every block, by key and by days
// back, as the local store does when it answers a detail request from a file found on disk.
#include "common/store/keyed_block_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[] = "/tmp/keyed_block_fuzz_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (written) {
        const LONG kinds[] = {kKeyedBlockDetail, kKeyedBlockQueue, kKeyedBlockTicks, kKeyedBlockTickList,
                              kKeyedBlockMonthly};
        for (const LONG kind : kinds) {
            KeyedBlockFile file;
            if (!file.Open(path, kind, FALSE) || !file.Load())
                continue;
            BYTE entry[140];
            for (int i = 0; i < file.Header().count; ++i) {
                LONG key = 0;
                const size_t at = 28 + static_cast<size_t>(i) * file.Header().entrySize + 4;
                if (at + 4 <= size)
                    std::memcpy(&key, data + at, 4);
                ByteBuffer items;
                file.ReadBlock(&items, entry, key, -1, 0, 0);
                file.ReadBlock(&items, nullptr, key, 2, 3, 0);
                file.ReadBlock(&items, nullptr, -1 - i, -1, 0, key);
            }
        }
    }
    unlink(path);
    return 0;
}
