// Feeds arbitrary bytes as a stored day file and as the bars of a download supplement merged into
// it: the first byte picks where the stored part ends.
#include "common/stock/code_info.h"
#include "common/store/downloaded_data_file.h"
#include "common/store/local_data_path.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    UseFuzzProgramFolder("merge_stock_days_fuzz");
    const size_t stored = std::min<size_t>(size - 1, data[0] * 8u);
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const CString path = BuildLocalPath(&code, kPeriodDay, kPathStore, CString(), nullptr);
    WriteFuzzInput(path, data + 1, stored);
    const std::string_view received(reinterpret_cast<const char*>(data + 1 + stored), size - 1 - stored);
    MergeDownloadedDataFile(code, kPeriodDay, received);
    WriteDownloadedDataFile(code, kPeriodMinute5, 1, received);
    return 0;
}
