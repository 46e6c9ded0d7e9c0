// Reads arbitrary bytes as the hand-edited lines of the title bar's market buttons and of the
// bottom tab labels: split, their fields and short captions taken, and a line rebuilt from them, as
// the market-button and tab-label dialogs do.
#include "lmr/tools/settings/title_button_lines.h"

#include "common/controls/gbk_text_cut.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A profile value ends at its first NUL, as the file reader hands it over.
    const CString line(bytes.c_str());
    const std::vector<CString> fields = SplitButtonLine(line);
    for (int n = 1; n <= 8; ++n)
        ShortButtonCaption(ButtonLineField(fields, n));
    const CString rebuilt = MakeButtonLine(fields, "ffff8100", ButtonLineField(fields, 6), true);
    if (SplitButtonLine(rebuilt).size() != 8)
        __builtin_trap();
    for (const CString& row : SplitLabelRows(line))
        if (row.IsEmpty())
            __builtin_trap();
    return 0;
}
