// Reads arbitrary bytes as "NegativeIndex.ini" and as a market's text file.
#include "common/config/user_path.h"
#include "common/store/market_info_texts.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("market_texts_fuzz");
    WriteFuzzInput(GetUserPath(4, 0) + "NegativeIndex.ini", data, size);
    // The name matches the market number 0x8100 passed to the loader below.
    WriteFuzzInput(GetUserPath(4, 0) + "8100.ini", data, size);
    LoadNegativeIndexSettings();
    LoadStockInfoIni(0x8100, 1);
    CString text;
    // At most 16 bytes become the lookup text, and c_str() ends it at the first zero byte: '6',
    // '0', 0, '1' looks up "60".
    FindStockInfoText(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16).c_str(), 0x8100,
                      text);
    LoadStockInfoIni(0x8100, 0);
    return 0;
}
