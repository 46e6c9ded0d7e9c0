// Reads arbitrary bytes as the context-help file "HelpID.cfg" and looks up the keys the settings
// sheet and the dialogs ask for, one of them made from the input's own first bytes; a key that is
// missing is appended to the file, as the program does.
#include "fuzz_program_folder.h"
#include "common/config/help_text.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("help_text_fuzz");
    const CString path = GetAppPath() + "HelpID.cfg";
    WriteFuzzInput(path, data, size);
    const size_t keyLength = std::min<size_t>(size, 12);
    CString own("[");
    for (size_t i = 0; i < keyLength && data[i] != 0; ++i)
        own += static_cast<char>(data[i]);
    own += "]";
    for (const CString& key : {CString("[系统设置-基本参数设置]"), CString("[系统设置]"), own}) {
        const CString text = ReadHelpText(path, key);
        if (text.IsEmpty() || static_cast<size_t>(text.GetLength()) > size + 16)
            __builtin_trap();
    }
    return 0;
}
