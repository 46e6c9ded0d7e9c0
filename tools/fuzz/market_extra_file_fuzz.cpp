// Reads arbitrary bytes as a market's ".MSS" file of other-market records, as the local store does
// when it answers an other-market request from the file it finds on disk.
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/market_extra_file.h"
#include "platform/base/native_path.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterDemoMarkets();
        return true;
    }();
    (void)registered;
    const std::string path =
        platform::NativePath(std::string(GetMarketOtherFilePath(0x1100, kMarketExtraTypeMss)));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ByteBuffer buffer;
    ReadMarketExtraRecords(&buffer, 0x1100);
    return 0;
}
