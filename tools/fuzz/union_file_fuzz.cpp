// Reads an arbitrary "Union.exp" as the picking windows load their saved combined conditions.
#include "formix/picking/union_file.h"

#include "tools/fuzz/fuzz_program_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("union_file_fuzz");
    const CString path = DefaultUnionFilePath();
    WriteFuzzInput(path, data, size);
    UnionConditionStore store;
    store.Load();
    return 0;
}
