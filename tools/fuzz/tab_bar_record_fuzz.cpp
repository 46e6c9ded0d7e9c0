// A tab bar's outside input: its record in a page file (first byte even) or its skin settings file
// (first byte odd), read into a bar that has no window.
#include "fuzz_program_folder.h"

#include "lmr/views/zov_cool_tab.h"

#include "common/config/program_utilities.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    UseFuzzProgramFolder("tab_bar_record_fuzz");
    CZovCoolTab bar(CZovCoolTab::kStyleBottom);
    if (data[0] % 2 == 1) {
        static const int made = CreateDirectories(GetUserPath(kUserPathSettings, 0), TRUE);
        (void)made;
        WriteFuzzInput(GetAdvanceFileCfgPath(), data + 1, size - 1);
        bar.LoadSkin("页面管理-");
        return 0;
    }
    std::vector<BYTE> bytes(data + 1, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        bar.Serialize(ar);
    } catch (CException* broken) {
        broken->Delete();
    }
    return 0;
}
