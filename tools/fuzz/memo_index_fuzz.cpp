// Reads arbitrary bytes as a memo notebook's index file and as one memo's content: only whole
// records come back, every title stays within its field and a title made from the content stops at
// its first return.
#include "fuzz_program_folder.h"
#include "lmr/tools/settings/memo_store.h"

#include "common/config/user_path.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("memo_index_fuzz");
    const MemoBook book("600000");
    CreateDirectories(book.Folder(), TRUE);
    WriteFuzzInput(book.IndexPath(), data, size);
    const MemoRecords records = book.LoadIndex();
    if (records.size() != size / sizeof(ZovInfoIndex))
        __builtin_trap();
    for (const auto& record : records) {
        if (MemoTitle(*record).GetLength() > 64 || MemoStateOf(*record) != kMemoSaved)
            __builtin_trap();
    }
    const CString text(reinterpret_cast<const char*>(data),
                       static_cast<int>(strnlen(reinterpret_cast<const char*>(data), size)));
    const CString title = MemoTitleOfText(text);
    if (title.GetLength() > 64 || title.Find('\r') >= 0)
        __builtin_trap();
    return 0;
}
