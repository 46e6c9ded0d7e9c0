// Installs arbitrary bytes as a historical financial data file, then reads an instrument back.
#include "common/store/finance_history_file.h"
#include "common/store/finance_history_install.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("finance_history_fuzz");
    const CString source = GetAppPath() + "hisfinance.dat";
    WriteFuzzInput(source, data, size);
    InstallFinanceHistoryFile(source, nullptr, nullptr);
    std::vector<BYTE> bytes;
    if (size >= 26)
        LoadFinanceHistory(CString(reinterpret_cast<const char*>(data) + 20, 6), bytes);
    return 0;
}
