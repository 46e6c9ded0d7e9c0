// Reads arbitrary bytes as "NegativeIndex.ini" and as a market's text file.
#include "common/config/user_path.h"
#include "common/store/market_info_texts.h"
#include "platform/base/native_path.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void WriteInfoTextsFuzzFile(const CString& windowsPath, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(platform::NativePath(static_cast<LPCSTR>(windowsPath)).c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool folder = [] {
        char pattern[] = "/tmp/market_texts_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        return made && SetAppPath((std::string(made) + "/").c_str());
    }();
    (void)folder;
    WriteInfoTextsFuzzFile(GetUserPath(4, 0) + "NegativeIndex.ini", data, size);
    WriteInfoTextsFuzzFile(GetUserPath(4, 0) + "8100.ini", data, size);
    LoadNegativeIndexSettings();
    LoadStockInfoIni(0x8100, 1);
    CString text;
    FindStockInfoText(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16).c_str(), 0x8100,
                      text);
    LoadStockInfoIni(0x8100, 0);
    return 0;
}
