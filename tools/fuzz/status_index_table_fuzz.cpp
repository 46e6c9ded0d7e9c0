// The status bar's index table file as the table reads it.
#include "common/config/user_path.h"
#include "lmr/ui/status_index_table.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("status_index_table");
    static const CString path = GetUserPath(17, 0);
    WriteFuzzInput(path, data, size);
    StatusIndexTable table;
    table.SetColumn(-1);
    return 0;
}
