// Feeds arbitrary bytes as a received market initialisation packet, then frees every market.
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/market_init.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("market_init_fuzz");
    static int owner = 1;
    ProcessInitPacket(NewInitRecord(1, 1, &owner, data, size));
    // Needs at least one byte past offset 20: a 21-byte input gives an entry of length 1, with
    // byte 0 as a number from 0 to 255 and the low bit of byte 1 as the last argument.
    if (size > 20)
        ApplyMarketInitEntry(data + 20, size - 20, static_cast<int>(data[0]), nullptr, nullptr, data[1] & 1);
    CloseAllBourseTrendFiles();
    FreeAllBourseInfo();
    LoadNameOverrides("");
    return 0;
}
