// Reads arbitrary bytes as the information tree's file, once as the information tree and once as
// the stock-selection tree, and checks that every section's categories and every entry came from
// the file.
#include "fuzz_program_folder.h"
#include "lmr/frame/info_tree_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("info_tree_file_fuzz");
    const CString path = GetAppPath() + kInfoTreeFileName;
    WriteFuzzInput(path, data, size);
    for (bool selection : {false, true}) {
        for (const InfoTreeSection& section : ReadInfoTreeFile(path, selection)) {
            if (section.categories.empty() || section.name.IsEmpty())
                __builtin_trap();
            for (const InfoTreeEntry& entry : section.entries)
                if (static_cast<size_t>(entry.caption.GetLength() + entry.target.GetLength()) > size)
                    __builtin_trap();
        }
    }
    return 0;
}
