// Loads arbitrary bytes as the finance file and as the ex-rights file of the Setting folder, then
// saves and reloads both tables.
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/store/finance_tables.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("finance_fuzz");
    WriteFuzzInput(GetFinanceFilePath(), data, size);
    WriteFuzzInput(GetExRightsFilePath(), data, size);
    LoadFinanceData("");
    LoadExRightsFile("");
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    FindFinanceData(&code);
    ExRightsList copy;
    CopyExRightsData(&code, &copy);
    LoadFinanceData(GetFinanceFilePath());
    LoadExRightsFile(GetExRightsFilePath());
    LoadFinanceData("");
    LoadExRightsFile("");
    ReleaseFinanceData(1);
    ReleaseExRightsData(1);
    return 0;
}
