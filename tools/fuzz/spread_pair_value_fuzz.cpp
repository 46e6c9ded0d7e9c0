// Arbitrary bytes as one pair's value in the user's arbitrage pair file, read against the demo
// markets' contracts and written back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_run_state.h"
#include "lmr/tools/arbitrage/spread_pair_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool markets = [] {
        UseDemoMarketsForTheRun();
        return true;
    }();
    (void)markets;
    // Profile values are texts: they end at the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::unique_ptr<stuSetTLFXinfo> pair = ParseSpreadPair(CString(text.c_str())))
        SpreadPairValue(*pair);
    return 0;
}
