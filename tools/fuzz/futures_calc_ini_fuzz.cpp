// Reads arbitrary bytes as the futures calculator's settings file, saves what was read and reads the
// saved file again: the second read never finds more varieties than the first kept.
#include "lmr/tools/trading/futures_calc_settings.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdlib.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = [] {
        char folder[] = "/tmp/futures_calc_ini_fuzz_XXXXXX";
        return std::string(mkdtemp(folder)) + "/FuturesCalc.ini";
    }();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int kept = 0;
    {
        FuturesCalcSettings settings(file.c_str());
        kept = settings.GetCount();
    }
    FuturesCalcSettings again(file.c_str());
    if (again.GetCount() > kept)
        std::abort();
    return 0;
}
