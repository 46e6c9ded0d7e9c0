// A user-edited "PrompList.dat": its ring read, and each kept prompt turned into its line and column.
#include "lmr/account/prompt_list_file.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("prompt_list_file_fuzz");
    const CString file = GetAppPath() + "PrompList.dat";
    WriteFuzzInput(file, data, size);
    for (const PromptRecord& record : ReadPromptList(file)) {
        PromptLineText(record);
        PromptColumnName(record);
    }
    return 0;
}
