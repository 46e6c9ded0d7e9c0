// Installs arbitrary bytes as a received finance file and as a received ex-rights file.
#include "common/store/finance_tables.h"
#include "common/store/received_finance_file.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("received_finance_fuzz");
    const int length = static_cast<int>(size);
    InstallReceivedFinanceFile(data, length, "curfinance.fin");
    InstallReceivedFinanceFile(data, length, "exright.dat");
    ReleaseFinanceData(1);
    ReleaseExRightsData(1);
    return 0;
}
