// Loads arbitrary bytes as the finance file and as the ex-rights file of the Setting folder, then
// saves and reloads both tables.
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/store/finance_tables.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void WriteFinanceFuzzFile(const CString& windowsPath, const uint8_t* data, size_t size) {
    std::string path(windowsPath);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool folder = [] {
        char pattern[] = "/tmp/finance_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        return made && SetAppPath((std::string(made) + "/").c_str());
    }();
    (void)folder;
    WriteFinanceFuzzFile(GetFinanceFilePath(), data, size);
    WriteFinanceFuzzFile(GetExRightsFilePath(), data, size);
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
