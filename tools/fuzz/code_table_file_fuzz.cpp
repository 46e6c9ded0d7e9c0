// Loads arbitrary bytes as the code-table file of a market and as the pinyin table, then reads every
// cached code table of the folder.
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/store/code_table_file.h"
#include "common/store/pinyin_abbreviation.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("code_table_fuzz");
    WriteFuzzInput(GetUserPath(19, 0) + "4352.int", data, size);
    WriteFuzzInput(GetUserPath(19, 0) + "5120.int", data, size);
    WriteFuzzInput(GetUserPath(4, 0) + "pyjc.dat", data, size);
    LoadPinyinTable();
    char abbreviation[16];
    GetPinyinAbbreviation(reinterpret_cast<const char*>(data), abbreviation,
                          static_cast<int>(size < 64 ? size : 64));
    ReadStockByFile("");
    FreeAllBourseInfo();
    ClearPinyinTable();
    return 0;
}
