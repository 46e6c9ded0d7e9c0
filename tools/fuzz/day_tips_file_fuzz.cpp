// Reads arbitrary bytes as the tips file of the tip of the day, line by line as the dialog does, and
// splits every line into its tip, header and footer.
#include "fuzz_program_folder.h"
#include "lmr/tools/dialogs/day_tip_line.h"
#include "platform/base/stdio_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("day_tips_file_fuzz");
    const CString path = GetAppPath() + "tips.txt";
    WriteFuzzInput(path, data, size);
    CStdioFile tips;
    if (!tips.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return 0;
    CString line;
    while (tips.ReadString(line)) {
        const DayTipTexts texts = SplitDayTipLine(line);
        if (texts.tip.GetLength() + texts.header.GetLength() + texts.footer.GetLength() >
            line.GetLength() + 32)
            __builtin_trap();
    }
    return 0;
}
