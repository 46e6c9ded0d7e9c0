// Reads arbitrary bytes as an information service's tip text, as the account service sends it, and
// checks that the tip keeps its form and its own text stays within what the prompt takes.
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string item = "项目";
    const std::string tip = CDlgToolBarInfoTree::ComposeTip(input.c_str(), item.c_str()).GetString();
    if (input.c_str()[0] == '\0') {
        if (tip != item)
            __builtin_trap();
        return 0;
    }
    // text;width;height;item: the size fields are numbers, so the text ends at the third ';' from
    // the right.
    if (tip.size() < item.size() + 1 ||
        tip.compare(tip.size() - item.size() - 1, std::string::npos, ";" + item) != 0)
        __builtin_trap();
    size_t end = tip.size() - item.size() - 1;
    for (int field = 0; field < 2; ++field) {
        end = tip.rfind(';', end - 1);
        if (end == std::string::npos)
            __builtin_trap();
    }
    if (end > 199)
        __builtin_trap();
    return 0;
}
