// Reads arbitrary bytes as a market's ".MSS" file of other-market records, as the local store does
// when it answers an other-market request from the file it finds on disk.
#include "common/store/market_extra_file.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("market_extra_file_fuzz");
        UseDemoMarketsForTheRun();
    });
    WriteFuzzInput(GetMarketOtherFilePath(0x1100, kMarketExtraTypeMss), data, size);
    ByteBuffer buffer;
    ReadMarketExtraRecords(&buffer, 0x1100);
    return 0;
}
