// Reads arbitrary bytes as the installed and the released file lists, and compares the texts of the
// input's first two lines as versions.
#include "lmr/frame/update/update_file_lists.h"
#include "lmr/frame/update/update_versions.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("update_lists_fuzz");
    const CString list = GetAppPath() + "UpdateConfig.ini";
    WriteFuzzInput(list, data, size);
    UpdateFileLists lists;
    LoadUpdateFileLists(list, list, lists);
    for (const ServerUpdateFileInfo& record : lists.server)
        if (!IsPlainFileName(record.name))
            std::abort();
    NeedsFileUpdate(lists);
    NamesOnlyPlainFiles(list);
    HasFileConfigEntries(list);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t first = text.find('\n');
    const std::string left = text.substr(0, first);
    const std::string right =
        first == std::string::npos ? std::string() : text.substr(first + 1, text.find('\n', first + 1));
    const int order = CompareVersionTexts(left.c_str(), right.c_str());
    // The order of two readable versions is one answer read from either side.
    if (order != kUnreadableVersion && CompareVersionTexts(right.c_str(), left.c_str()) != -order)
        std::abort();
    return 0;
}
