// Loads arbitrary bytes as the code-table file of a market and as the pinyin table, then reads every
// cached code table of the folder.
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/store/code_table_file.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/base/native_path.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void WriteCodeTableFuzzFile(const CString& windowsPath, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(platform::NativePath(static_cast<LPCSTR>(windowsPath)).c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool folder = [] {
        char pattern[] = "/tmp/code_table_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        return made && SetAppPath((std::string(made) + "/").c_str());
    }();
    (void)folder;
    WriteCodeTableFuzzFile(GetUserPath(19, 0) + "4352.int", data, size);
    WriteCodeTableFuzzFile(GetUserPath(19, 0) + "5120.int", data, size);
    WriteCodeTableFuzzFile(GetUserPath(4, 0) + "pyjc.dat", data, size);
    LoadPinyinTable();
    char abbreviation[16];
    GetPinyinAbbreviation(reinterpret_cast<const char*>(data), abbreviation,
                          static_cast<int>(size < 64 ? size : 64));
    ReadStockByFile("");
    FreeAllBourseInfo();
    ClearPinyinTable();
    return 0;
}
